/*
 * Merges the test script and the gamepad slots into one state, which padReader turns into buttons
 * and sticks. ReadControllers keeps the result in padInput and returns a reference to it, so a
 * caller's changes reach the next reading. The flag for a controller in use is separate, and
 * reading does not touch it.
 */
#include "core/ui/pad/controllers.h"

#include <atomic>

#include "core/sound/sound_log.h"
#include "core/ui/pad/pad_reader.h"
#include "core/ui/pad/pad_script.h"

namespace vantral {
namespace {

PadInput padInput;
PadReader padReader;
PadScript padScript;
bool bothSticksHeld = false;
std::atomic<bool> padInUse = false;

GamepadState ReadGamepads(uint32_t now) {
    GamepadState merged;
    if (const std::string& path = CurrentPadSettings().scriptPath; !path.empty()) {
        padScript.Poll(path, now);
        // Where SDL has a virtual gamepad, the script takes the same way as a real one.
        if (!PlatformTestController(padScript.State())) {
            merged = padScript.State();
        }
    }
    for (int slot = 0; slot < kGamepadSlots; ++slot) {
        merged = MergeGamepads(merged, PlatformGetGamepadState(slot));
    }
    return merged;
}

}  // namespace

PadInput& ReadControllers(uint32_t now) {
    const PadState state = padReader.Read(ReadGamepads(now), CurrentPadSettings().movement);
    const bool bothSticks =
        state.Pressed(PadButton::kLeftStickPress) && state.Pressed(PadButton::kRightStickPress);
    // Holding both sticks down sets one marker, on the reading that first finds them together.
    if (bothSticks && !bothSticksHeld) {
        SoundLogMarker();
    }
    bothSticksHeld = bothSticks;
    // The new pair is built before it is stored, so padInput.now is still the previous reading
    // here.
    padInput = {state, padInput.now};
    return padInput;
}

bool PadInUse() { return padInUse; }

void SetPadInUse() { padInUse = true; }

void ClearPadInUse() { padInUse = false; }

}  // namespace vantral
