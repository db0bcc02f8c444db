/*
 * Combines raw gamepad states and turns such a state into button presses. Real buttons are copied
 * through a table, while the triggers and the left stick become buttons by thresholds. Whether an
 * axis counts as pressed depends on whether it did before, so PadReader remembers its last
 * connected reading and has to be given the states in sequence.
 */
#include "core/ui/pad/pad_reader.h"

#include <algorithm>
#include <cmath>

namespace vantral {
namespace {

using enum PadButton;

struct ButtonBit {
    uint16_t bit;
    PadButton button;
};

constexpr ButtonBit buttonBits[] = {
    {kGamepadA, kA},
    {kGamepadB, kB},
    {kGamepadX, kX},
    {kGamepadY, kY},
    {kGamepadLeftShoulder, kLeftBumper},
    {kGamepadRightShoulder, kRightBumper},
    {kGamepadBack, kBack},
    {kGamepadStart, kStart},
    {kGamepadLeftStick, kLeftStickPress},
    {kGamepadRightStick, kRightStickPress},
    {kGamepadDpadUp, kDPadUp},
    {kGamepadDpadDown, kDPadDown},
    {kGamepadDpadLeft, kDPadLeft},
    {kGamepadDpadRight, kDPadRight},
};

struct Thresholds {
    float on;
    float off;
};

constexpr Thresholds kFirm{0.55F, 0.35F};
// Analogue movement starts earlier, to leave room for its slowest pace.
constexpr Thresholds kLight{0.3F, 0.2F};

}  // namespace

GamepadState MergeGamepads(const GamepadState& first, const GamepadState& second) {
    if (!second.connected) {
        return first;
    }
    // Compares sizes but keeps the sign: -0.8 against 0.5 gives -0.8, and a tie keeps the first
    // value.
    const auto larger = [&](float GamepadState::*axis) {
        return std::abs(second.*axis) > std::abs(first.*axis) ? second.*axis : first.*axis;
    };
    return {
        .connected = true,
        .buttons = static_cast<uint16_t>(first.buttons | second.buttons),
        .leftX = larger(&GamepadState::leftX),
        .leftY = larger(&GamepadState::leftY),
        .rightX = larger(&GamepadState::rightX),
        .rightY = larger(&GamepadState::rightY),
        .leftTrigger = std::max(first.leftTrigger, second.leftTrigger),
        .rightTrigger = std::max(first.rightTrigger, second.rightTrigger),
    };
}

PadState PadReader::Read(const GamepadState& gamepad, PadMovement movement) {
    if (!gamepad.connected) {
        // lastConnected_ stays as it is, so after a reconnect the thresholds carry on from the
        // last reading.
        return {};
    }
    PadState state{true, {}, {gamepad.leftX, gamepad.leftY}, {gamepad.rightX, gamepad.rightY}};
    for (const ButtonBit& row : buttonBits) {
        state.Set(row.button, (gamepad.buttons & row.bit) != 0);
    }
    const auto setByAxis = [&](PadButton button, float value, Thresholds thresholds) {
        // With kFirm a trigger goes on above 0.55, stays on at 0.4 and goes off below 0.35, so a
        // value trembling around one limit does not flicker.
        state.Set(button, lastConnected_.Pressed(button) ? value >= thresholds.off : value > thresholds.on);
    };
    const Thresholds stick = movement == PadMovement::kAnalogue ? kLight : kFirm;
    setByAxis(kLeftTrigger, gamepad.leftTrigger, kFirm);
    setByAxis(kRightTrigger, gamepad.rightTrigger, kFirm);
    setByAxis(kLeftStickUp, gamepad.leftY, stick);
    // Opposite directions read one axis with the sign turned. As the thresholds are positive, only
    // one of the two can be on.
    setByAxis(kLeftStickDown, -gamepad.leftY, stick);
    setByAxis(kLeftStickLeft, -gamepad.leftX, stick);
    setByAxis(kLeftStickRight, gamepad.leftX, stick);
    lastConnected_ = state;
    return state;
}

}  // namespace vantral
