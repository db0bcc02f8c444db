// The game's planning screen has fixed keys of its own. With any key preset but CLASSIC, the modern keys,
// the right button and the wheel stand in for them.
#pragma once

#include "core/win32/sdl/messages.h"

namespace vantral {

// True when a classic key was posted in the message's place.
bool ReplacePlanningKey(const Msg& msg);

}  // namespace vantral
