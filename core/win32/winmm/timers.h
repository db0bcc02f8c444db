// WINMM's clock and its multimedia timers.
#pragma once

namespace vantral {

void RegisterTimerApis();

}  // namespace vantral
