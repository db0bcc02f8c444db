// The recompiled library's interface, with the core's own integer types.
#pragma once

#include <cstdint>

#define RC_HAVE_STDINT
#include "recomp/abi/rc_abi.h"

static_assert(sizeof(RcCpu) == 152 && sizeof(RcRuntime) == 184);
