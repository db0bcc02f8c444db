// The game's events, semaphores, waits and critical sections.
#pragma once

#include "core/platform/windows_abi.h"

namespace vantral {

// SetEvent for the core's own threads; false for anything but an open event. A caller that stores a handle
// also keeps its SyncObjectFind, so that the value cannot come to mean another event.
bool SignalGameEvent(HANDLE event);

void RegisterSynchronisationApis();

}  // namespace vantral
