/*
 * Keeps the controller settings in one static object, fills it from the settings file and writes
 * single changes back. Until LoadControllerSettings has run, CurrentPadSettings gives the defaults
 * of the struct. Each setter changes the object and then its entry in the file, so readers see the
 * change without a reload.
 */
#include "core/ui/pad/pad_settings.h"

#include <algorithm>
#include <cstdlib>

#include "common/text.h"
#include "core/platform/ini.h"
#include "core/platform/process.h"
#include "core/platform/settings.h"
#include "core/ui/keys/program_keys.h"
#include "core/ui/pad/binding_store.h"

namespace vantral {
namespace {

constexpr float kMinLookSpeed = 0.05F;
constexpr float kMaxLookSpeed = 20;
constexpr int kMaxSmoothing = 2;
constexpr const char* kAnalogue = "Analogue";

PadSettings padSettings;

std::string LookSpeedText(float speed) { return FormatToString("%.3f", speed); }

// Text that is not a number reads as 0, which turns an on/off setting off.
int ReadNumber(const char* key, const char* fallback) {
    return std::strtol(SettingsReadOrAdd(kGamepadSection, key, fallback).c_str(), nullptr, 10);
}

float ReadLookSpeed() {
    const float fallback = PadSettings().lookSpeed;
    const std::string text = SettingsReadOrAdd(kGamepadSection, "LookSpeed", LookSpeedText(fallback));
    const float speed = std::strtof(text.c_str(), nullptr);
    // Unreadable text parses as 0 and so gives the fallback, as do 25 and the two limits
    // themselves. The fallback is the struct's 0.315, not the speed in use.
    return speed > kMinLookSpeed && speed < kMaxLookSpeed ? speed : fallback;
}

std::string ReadScriptPath() {
    const std::string path = IniReadString(SettingsFile(), "Debug", "PadInput");
    // A path without a colon or a leading backslash is taken from the game folder, joined without
    // adding a separator. An empty one stays empty.
    const bool relative = !path.empty() && !Contains(path, ":") && !path.starts_with('\\');
    return relative ? GameFolder() + path : path;
}

void Write(const char* key, std::string_view value) {
    IniWriteString(SettingsFile(), kGamepadSection, key, value);
}

}  // namespace

const PadSettings& CurrentPadSettings() { return padSettings; }

void LoadControllerSettings() {
    LoadPadBindings();
    LoadProgramKeys();
    padSettings.enabled = ReadNumber("Enabled", "1") != 0;
    padSettings.lookSpeed = ReadLookSpeed();
    padSettings.invertLook = ReadNumber("InvertLook", "0") != 0;
    const bool analogue = EqualsNoCase(SettingsReadOrAdd(kGamepadSection, "Movement", kAnalogue), kAnalogue);
    // Any text but Analogue, in whatever case, means always running.
    padSettings.movement = analogue ? PadMovement::kAnalogue : PadMovement::kAlwaysRun;
    padSettings.smoothing = std::clamp(ReadNumber("Smoothing", "1"), 0, kMaxSmoothing);
    padSettings.rumble = ReadNumber("Rumble", "1") != 0;
    padSettings.scriptPath = ReadScriptPath();
}

void SetPadLookSpeed(float speed) {
    padSettings.lookSpeed = speed;
    // The file gets three decimals, while memory keeps the full value until the next load.
    Write("LookSpeed", LookSpeedText(speed));
}

void SetPadInvertLook(bool invert) {
    padSettings.invertLook = invert;
    Write("InvertLook", invert ? "1" : "0");
}

void SetPadMovement(PadMovement movement) {
    padSettings.movement = movement;
    Write("Movement", movement == PadMovement::kAnalogue ? kAnalogue : "AlwaysRun");
}

void SetPadStickSmoothing(int smoothing) {
    // Going past the highest level wraps round, so a caller that adds one steps through 0, 1, 2
    // and 0 again.
    padSettings.smoothing = smoothing > kMaxSmoothing ? 0 : smoothing;
    Write("Smoothing", std::to_string(padSettings.smoothing));
}

void SetPadRumble(bool enabled) {
    padSettings.rumble = enabled;
    Write("Rumble", enabled ? "1" : "0");
}

}  // namespace vantral
