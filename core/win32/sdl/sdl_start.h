// SDL's video and events start when they are first needed, and are never shut down.
#pragma once

namespace vantral {

// Tries once; every later call gives the first one's answer.
bool SdlStart();

}  // namespace vantral
