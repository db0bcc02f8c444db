// The controller settings of the [Gamepad] section.
#pragma once

#include <atomic>
#include <string>

namespace vantral {

constexpr const char* kGamepadSection = "Gamepad";

enum class PadMovement { kAlwaysRun, kAnalogue };

struct PadSettings {
    bool enabled = true;
    float lookSpeed = 0.315F;
    bool invertLook = false;
    PadMovement movement = PadMovement::kAlwaysRun;
    int smoothing = 0;                // 0 off, 1 low, 2 high.
    std::atomic<bool> rumble = true;  // Read by whichever thread plays a sound.
    std::string scriptPath;           // [Debug] PadInput; empty for none.
};

const PadSettings& CurrentPadSettings();

// Reads these settings, the bindings and the keys of Vantral's own actions, and adds what the file lacks.
void LoadControllerSettings();

// Each writes the file.
void SetPadLookSpeed(float speed);
void SetPadInvertLook(bool invert);
void SetPadMovement(PadMovement movement);
void SetPadStickSmoothing(int smoothing);
void SetPadRumble(bool enabled);

}  // namespace vantral
