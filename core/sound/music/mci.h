// WINMM's mciSendCommandA, whose only device is "cdaudio".
#pragma once

namespace vantral {

void RegisterMciApis();

}  // namespace vantral
