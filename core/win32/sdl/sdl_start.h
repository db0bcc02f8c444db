// SDL's video and events start when they are first needed, and are never shut down.
#pragma once

#include <cstdint>

namespace vantral {

// Tries once; every later call gives the first one's answer.
bool SdlStart();

// SDL_InitSubSystem, one thread at a time: sound starts on a thread of its own, and SDL takes no lock here.
bool SdlInitSubsystems(uint32_t flags);

}  // namespace vantral
