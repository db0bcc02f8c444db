// The game's sense of time, which stands still while the GOCODE MENU is open and never runs backwards.
#pragma once

#include <cstdint>

namespace vantral {

// Freezes do not nest, and ending none does nothing. Timers, waits and sleeps run on.
void FreezeGameClock(bool freeze);

// ClockMicros and ClockMillis, less the time spent frozen.
uint64_t GameClockMicros();
uint32_t GameClockMillis();

}  // namespace vantral
