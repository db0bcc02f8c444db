// WINMM's mmio functions, with which the game walks the RIFF chunks of its wave files. They are unbuffered.
#pragma once

namespace vantral {

void RegisterMmioApis();

}  // namespace vantral
