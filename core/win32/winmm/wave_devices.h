// WINMM's wave functions. There is no wave device: all sound goes through DirectSound.
#pragma once

namespace vantral {

void RegisterWaveApis();

}  // namespace vantral
