// Winsock's socket options and controls, translated for the host. Results and errors are Winsock's.
#pragma once

#include <cstdint>

#include "common/byte_reader.h"

namespace vantral {

int SockSetOption(int descriptor, int level, int name, ByteSpan value);
int SockIoctl(int descriptor, uint32_t command, uint32_t* argument);

}  // namespace vantral
