/*
 * Presents SDL's gamepads as XInput-style states in fixed slots, and can drive a virtual gamepad
 * for tests. Reading slot 0 pumps events, closes and opens gamepads if a rescan was asked for, and
 * polls SDL; the other slots are then read from that same poll. Two tables pair SDL's buttons and
 * axes with the fields of GamepadState, and serve both the reading and the virtual gamepad. The
 * slots and the rescan flag have no lock, so everything here belongs to one thread.
 */
#include "core/win32/sdl/gamepad.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "core/platform/log.h"
#include "core/win32/sdl/event_pump.h"
#include "core/win32/sdl/sdl_start.h"

namespace vantral {
namespace {

struct GamepadButton {
    SDL_GamepadButton sdlButton;
    uint16_t bit;
};

// SDL names the face buttons by position, so the bottom one reports kGamepadA whatever is printed
// on it.
constexpr GamepadButton gamepadButtons[] = {
    {SDL_GAMEPAD_BUTTON_DPAD_UP, kGamepadDpadUp},
    {SDL_GAMEPAD_BUTTON_DPAD_DOWN, kGamepadDpadDown},
    {SDL_GAMEPAD_BUTTON_DPAD_LEFT, kGamepadDpadLeft},
    {SDL_GAMEPAD_BUTTON_DPAD_RIGHT, kGamepadDpadRight},
    {SDL_GAMEPAD_BUTTON_START, kGamepadStart},
    {SDL_GAMEPAD_BUTTON_BACK, kGamepadBack},
    {SDL_GAMEPAD_BUTTON_LEFT_STICK, kGamepadLeftStick},
    {SDL_GAMEPAD_BUTTON_RIGHT_STICK, kGamepadRightStick},
    {SDL_GAMEPAD_BUTTON_LEFT_SHOULDER, kGamepadLeftShoulder},
    {SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER, kGamepadRightShoulder},
    {SDL_GAMEPAD_BUTTON_SOUTH, kGamepadA},
    {SDL_GAMEPAD_BUTTON_EAST, kGamepadB},
    {SDL_GAMEPAD_BUTTON_WEST, kGamepadX},
    {SDL_GAMEPAD_BUTTON_NORTH, kGamepadY},
};

// SDL's y axes grow downwards.
enum class AxisKind { kStick, kInvertedStick, kTrigger };

// The member pointer lets one loop fill any field of a state and another read it back.
struct GamepadAxis {
    SDL_GamepadAxis sdlAxis;
    float GamepadState::*value;
    AxisKind kind;
};

constexpr GamepadAxis gamepadAxes[] = {
    {SDL_GAMEPAD_AXIS_LEFTX, &GamepadState::leftX, AxisKind::kStick},
    {SDL_GAMEPAD_AXIS_LEFTY, &GamepadState::leftY, AxisKind::kInvertedStick},
    {SDL_GAMEPAD_AXIS_RIGHTX, &GamepadState::rightX, AxisKind::kStick},
    {SDL_GAMEPAD_AXIS_RIGHTY, &GamepadState::rightY, AxisKind::kInvertedStick},
    {SDL_GAMEPAD_AXIS_LEFT_TRIGGER, &GamepadState::leftTrigger, AxisKind::kTrigger},
    {SDL_GAMEPAD_AXIS_RIGHT_TRIGGER, &GamepadState::rightTrigger, AxisKind::kTrigger},
};

constexpr uint32_t kRumbleMilliseconds = 2000;

// An entry owns its open gamepad, and null marks a free slot. Entries never move, so a player
// keeps the same slot when another gamepad is unplugged.
std::array<SDL_Gamepad*, kGamepadSlots> slots{};
// Starts true so that the first refresh finds the gamepads that are already plugged in.
bool rescanWanted = true;

// The negative side reaches one step further than the positive. Dividing -32768 by 32768 and 32767
// by 32767 makes both ends exactly 1 in size.
float AxisRange(bool negative) { return negative ? -SDL_JOYSTICK_AXIS_MIN : SDL_JOYSTICK_AXIS_MAX; }

float FromGamepadAxis(int16_t raw, AxisKind kind) {
    const float value = static_cast<float>(raw) / AxisRange(raw < 0);
    switch (kind) {
    case AxisKind::kInvertedStick: return -value;
    case AxisKind::kTrigger: return std::max(value, 0.0F);
    default: return value;
    }
}

// The reverse of FromGamepadAxis, except for triggers: 0 becomes -32768, 0.5 becomes 0 and 1
// becomes 32767. A stick pushed fully up, y = 1, becomes -32768.
int16_t ToJoystickAxis(float value, AxisKind kind) {
    if (kind == AxisKind::kInvertedStick) {
        value = -value;
    } else if (kind == AxisKind::kTrigger) {
        // A joystick's trigger rests at the lowest value; its middle is half pressed.
        value = 2 * value - 1;
    }
    return static_cast<int16_t>(std::clamp(value, -1.0F, 1.0F) * AxisRange(value < 0));
}

uint16_t MotorSpeed(float strength) {
    return static_cast<uint16_t>(std::clamp(strength, 0.0F, 1.0F) * UINT16_MAX);
}

// Tries only once, even after a failure, so calling it for each read is cheap. Without the
// subsystem the slots stay empty and read as not connected.
void StartGamepads() {
    static bool attempted = false;
    if (std::exchange(attempted, true)) {
        return;
    }
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SdlStart();
    if (SdlInitSubsystems(SDL_INIT_GAMEPAD)) {
        LogPrintf("controllers: SDL gamepads");
    } else {
        LogPrintf("controllers: SDL gamepads not available: %s", SDL_GetError());
    }
}

const char* NameOf(SDL_Gamepad* gamepad) {
    const char* name = SDL_GetGamepadName(gamepad);
    return name != nullptr ? name : "a controller";
}

// Logs before closing, because the name belongs to the open gamepad. The exchange empties the slot
// as the gamepad is closed, so no stale pointer stays behind.
void CloseUnplugged(std::span<const SDL_JoystickID> present) {
    for (SDL_Gamepad*& gamepad : slots) {
        if (gamepad != nullptr && std::ranges::count(present, SDL_GetGamepadID(gamepad)) == 0) {
            LogPrintf("controllers: %s disconnected", NameOf(gamepad));
            SDL_CloseGamepad(std::exchange(gamepad, nullptr));
        }
    }
}

// Takes the lowest free slot. A gamepad that finds none free, or that fails to open, is tried
// again only at the next rescan.
void OpenIfNew(SDL_JoystickID id) {
    const bool known = std::ranges::any_of(
        slots, [id](SDL_Gamepad* gamepad) { return gamepad != nullptr && SDL_GetGamepadID(gamepad) == id; });
    auto* const slot = std::ranges::find(slots, nullptr);
    if (known || slot == slots.end()) {
        return;
    }
    *slot = SDL_OpenGamepad(id);
    if (*slot != nullptr) {
        LogPrintf("controllers: %s connected (slot %d)", NameOf(*slot), slot - slots.begin());
    }
}

void RefreshSlots() {
    // The game does not look at its messages while it loads, so hot-plugging is noticed here too.
    SdlPumpEvents();
    // The flag is cleared before the scan, so a change noted during the scan is kept for the next
    // call. Unplugged gamepads are closed first, which frees their slots for new ones in the same
    // pass.
    if (std::exchange(rescanWanted, false)) {
        int count = 0;
        SDL_JoystickID* ids = SDL_GetGamepads(&count);
        const std::span<const SDL_JoystickID> present(ids, count);
        CloseUnplugged(present);
        std::ranges::for_each(present, OpenIfNew);
        SDL_free(ids);
    }
    // Comes after the opening so that a gamepad opened just above is polled too.
    SDL_UpdateGamepads();
}

bool IsSlot(int slot) { return slot >= 0 && slot < kGamepadSlots; }

SDL_Joystick* AttachTestController() {
    StartGamepads();
    SDL_VirtualJoystickDesc description;
    SDL_INIT_INTERFACE(&description);
    description.type = SDL_JOYSTICK_TYPE_GAMEPAD;
    // With the full counts, the virtual joystick's axis and button indexes equal SDL's gamepad
    // enum values, which PlatformTestController passes as indexes.
    description.naxes = SDL_GAMEPAD_AXIS_COUNT;
    description.nbuttons = SDL_GAMEPAD_BUTTON_COUNT;
    description.name = "Vantral test controller";
    const SDL_JoystickID id = SDL_AttachVirtualJoystick(&description);
    LogPrintf("controllers: test input through SDL (virtual controller %s)",
              id != 0 ? "attached" : SDL_GetError());
    // Makes the next read of slot 0 look for the new controller.
    NoteGamepadsChanged();
    return id != 0 ? SDL_OpenJoystick(id) : nullptr;
}

}  // namespace

GamepadState PlatformGetGamepadState(int slot) {
    if (!IsSlot(slot)) {
        return {};
    }
    StartGamepads();
    if (slot == 0) {
        RefreshSlots();
    }
    SDL_Gamepad* gamepad = slots[slot];
    // A gamepad can be gone before a rescan has emptied its slot.
    if (gamepad == nullptr || !SDL_GamepadConnected(gamepad)) {
        return {};
    }
    GamepadState state{.connected = true};
    for (const GamepadButton& button : gamepadButtons) {
        if (SDL_GetGamepadButton(gamepad, button.sdlButton)) {
            state.buttons |= button.bit;
        }
    }
    for (const GamepadAxis& axis : gamepadAxes) {
        state.*axis.value = FromGamepadAxis(SDL_GetGamepadAxis(gamepad, axis.sdlAxis), axis.kind);
    }
    return state;
}

void PlatformGamepadRumble(int slot, float low, float high) {
    if (IsSlot(slot) && slots[slot] != nullptr) {
        // A new call replaces the rumble before it, so a longer effect must be renewed before the
        // time runs out, and two zeros stop the motors.
        const uint32_t duration = low > 0 || high > 0 ? kRumbleMilliseconds : 0;
        SDL_RumbleGamepad(slots[slot], MotorSpeed(low), MotorSpeed(high), duration);
    }
}

bool PlatformTestController(const GamepadState& wanted) {
    // Attached once and kept open; a failure is remembered too, and later calls return false
    // without trying again.
    static SDL_Joystick* const joystick = AttachTestController();
    if (joystick == nullptr) {
        return false;
    }
    // Released buttons are written as well, since the virtual joystick keeps its last state.
    for (const GamepadButton& button : gamepadButtons) {
        SDL_SetJoystickVirtualButton(joystick, button.sdlButton, (wanted.buttons & button.bit) != 0);
    }
    for (const GamepadAxis& axis : gamepadAxes) {
        SDL_SetJoystickVirtualAxis(joystick, axis.sdlAxis, ToJoystickAxis(wanted.*axis.value, axis.kind));
    }
    return true;
}

void NoteGamepadsChanged() { rescanWanted = true; }

}  // namespace vantral
