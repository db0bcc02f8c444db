/*
 * Plays a controller from text commands. Poll first runs the scheduled lines whose time has come,
 * then takes new ones from the file; both go through ParseTestInputLine, which changes the one
 * GamepadState that State() hands out. A button or axis keeps its value until a later line changes
 * it, so commands add up across polls.
 */
#include "core/ui/pad/pad_script.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "common/text.h"
#include "core/platform/clock.h"
#include "core/platform/file.h"
#include "core/platform/ini.h"
#include "core/platform/log.h"
#include "core/win32/gamewindow/game_cursor.h"

namespace vantral {
namespace {

constexpr uint32_t kTapMillis = 80;

constexpr std::pair<std::string_view, uint16_t> buttonNames[] = {
    {"A", kGamepadA},
    {"B", kGamepadB},
    {"X", kGamepadX},
    {"Y", kGamepadY},
    {"LB", kGamepadLeftShoulder},
    {"RB", kGamepadRightShoulder},
    {"BACK", kGamepadBack},
    {"START", kGamepadStart},
    {"LS", kGamepadLeftStick},
    {"RS", kGamepadRightStick},
    {"UP", kGamepadDpadUp},
    {"DOWN", kGamepadDpadDown},
    {"LEFT", kGamepadDpadLeft},
    {"RIGHT", kGamepadDpadRight},
};

constexpr std::pair<std::string_view, float GamepadState::*> axisNames[] = {
    {"LX", &GamepadState::leftX},  {"LY", &GamepadState::leftY},       {"RX", &GamepadState::rightX},
    {"RY", &GamepadState::rightY}, {"LT", &GamepadState::leftTrigger}, {"RT", &GamepadState::rightTrigger},
};

// Zero for an unknown name, which makes `down` and `up` change nothing.
uint16_t ButtonBit(std::string_view wanted) {
    for (const auto& [name, bit] : buttonNames) {
        if (EqualsNoCase(name, wanted)) {
            return bit;
        }
    }
    return 0;
}

// Unlike button names, axis names have to match in case. The value is stored as given.
void SetAxis(GamepadState& state, std::string_view wanted, float value) {
    for (const auto& [name, axis] : axisNames) {
        if (name == wanted) {
            state.*axis = value;
        }
    }
}

// Clamped before the cast, since converting a float outside the range of int is undefined: 40000
// becomes 32767.
int ToMouseUnits(float value) { return static_cast<int>(std::clamp<float>(value, INT16_MIN, INT16_MAX)); }

}  // namespace

void PadScript::Poll(const std::string& path, uint32_t now) {
    // Only taps schedule lines, and all with the same delay, so the front one is due first.
    while (!scheduled_.empty() && ClockReached(now, scheduled_.front().due)) {
        const std::string line = std::move(scheduled_.front().line);
        scheduled_.pop_front();
        ParseTestInputLine(line, now);
    }
    const std::optional<Bytes> file = FileReadAll(path);
    if (!file) {
        return;
    }
    PlatformDeleteFile(path);
    const std::string text(file->begin(), file->end());
    for (const std::string_view line : Split(text, "\r\n")) {
        ParseTestInputLine(std::string(TrimBlanks(line)), now);
    }
}

void PadScript::ParseTestInputLine(const std::string& line, uint32_t now) {
    std::istringstream fields(line);
    std::string command;
    std::string argument;
    // A line with fewer than two fields is dropped without a log entry.
    if (!(fields >> command >> argument)) {
        return;
    }
    float number = 0;
    const bool hasNumber = static_cast<bool>(fields >> number);
    if (command == "down") {
        state_.buttons |= ButtonBit(argument);
    } else if (command == "up") {
        state_.buttons &= ~ButtonBit(argument);
    } else if (command == "tap" && ButtonBit(argument) != 0) {
        // Tapped at 1000, the button goes up in the first Poll at or after 1080. An unknown name
        // does not get here, so no release is queued for it.
        state_.buttons |= ButtonBit(argument);
        scheduled_.push_back({now + kTapMillis, "up " + argument});
    } else if (command == "axis" && hasNumber) {
        SetAxis(state_, argument, number);
    } else if (command == "mouse" && hasNumber) {
        // Here `argument` is DX and `number` is DY.
        AddRawMouseDelta({std::strtol(argument.c_str(), nullptr, 10), ToMouseUnits(number)});
    }
    LogPrintf("controllers: test input %s", line.c_str());
}

}  // namespace vantral
