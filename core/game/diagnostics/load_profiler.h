// While no frame is shown, during a long load or a hang, logs where the game's threads are.
#pragma once

#include <atomic>
#include <memory>

#include "core/platform/thread.h"

namespace vantral {

// ClockMillis of the last frame presented; 0 before the first.
inline std::atomic<uint32_t> lastFrameMillis = 0;

// The first thread added is the main one. Only the first 16 after it are sampled.
void LoadProfilerAddThread(const std::shared_ptr<PlatformThread>& thread);

void LoadProfilerStart(uint32_t gapMillis);

}  // namespace vantral
