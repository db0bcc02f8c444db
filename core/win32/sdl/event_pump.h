// Turns SDL's events into window messages.
#pragma once

namespace vantral {

// Drains SDL's queue. Does nothing on any thread but the one that created the first window.
void SdlPumpEvents();

}  // namespace vantral
