// From gamepads' raw states to one PadState.
#pragma once

#include "core/ui/pad/buttons.h"
#include "core/ui/pad/pad_settings.h"
#include "core/win32/sdl/gamepad.h"

namespace vantral {

// Any number of gamepads act as one: every button counts, and on each axis the largest deflection.
GamepadState MergeGamepads(const GamepadState& first, const GamepadState& second);

// Turns the triggers and the left stick's directions into buttons, which go on further out than they go off.
class PadReader {
public:
    PadState Read(const GamepadState& gamepad, PadMovement movement);

private:
    PadState lastConnected_;
};

}  // namespace vantral
