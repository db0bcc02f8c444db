// Up to four gamepads, in slots that follow hot-plugging. For the thread of the game's window.
#pragma once

#include <cstdint>

namespace vantral {

constexpr int kGamepadSlots = 4;

// The layout is XInput's.
constexpr uint16_t kGamepadDpadUp = 0x0001;
constexpr uint16_t kGamepadDpadDown = 0x0002;
constexpr uint16_t kGamepadDpadLeft = 0x0004;
constexpr uint16_t kGamepadDpadRight = 0x0008;
constexpr uint16_t kGamepadStart = 0x0010;
constexpr uint16_t kGamepadBack = 0x0020;
constexpr uint16_t kGamepadLeftStick = 0x0040;
constexpr uint16_t kGamepadRightStick = 0x0080;
constexpr uint16_t kGamepadLeftShoulder = 0x0100;
constexpr uint16_t kGamepadRightShoulder = 0x0200;
constexpr uint16_t kGamepadA = 0x1000;
constexpr uint16_t kGamepadB = 0x2000;
constexpr uint16_t kGamepadX = 0x4000;
constexpr uint16_t kGamepadY = 0x8000;

// Sticks run from -1 to 1 with y positive upwards, triggers from 0 to 1.
struct GamepadState {
    bool connected = false;
    uint16_t buttons = 0;
    float leftX = 0;
    float leftY = 0;
    float rightX = 0;
    float rightY = 0;
    float leftTrigger = 0;
    float rightTrigger = 0;
};

// Reading slot 0 pumps SDL's events and refreshes all the slots, so each frame reads it first.
GamepadState PlatformGetGamepadState(int slot);

// Runs the low- and high-frequency motors at strengths from 0 to 1, for two seconds at most.
void PlatformGamepadRumble(int slot, float low, float high);

// Sets the state of a virtual gamepad, which the first call plugs in. It takes a slot like a real one.
bool PlatformTestController(const GamepadState& wanted);

void NoteGamepadsChanged();

}  // namespace vantral
