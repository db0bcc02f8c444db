// Vantral's own options as the rows of the ADVANCED panel. A new value takes effect at its next use and is
// written to the settings file at once.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/win32/types.h"

namespace vantral {

// A line under the panel.
struct SettingNote {
    std::string text;
    bool emphasised = false;

    bool operator==(const SettingNote&) const = default;
};

// A value is an index into the choices, or on a slider a number from 0 to `steps`.
struct SettingRow {
    std::string_view label;
    std::vector<std::string> choices{};
    int steps = 0;
    std::function<int()> get{};
    std::function<void(int)> set{};
    // What to say once the player has picked a value; without it the last note stays.
    std::function<SettingNote(int)> noteFor{};
    std::function<bool()> enabled = [] { return true; };

    bool IsSlider() const { return steps > 0; }
};

using SettingsPage = std::vector<SettingRow>;

// GENERAL and CONTROLS.
using SettingsPages = std::array<SettingsPage, 2>;
SettingsPages BuildSettings();

// The screen resolution has a box of its own on the game's Options screen.
SettingRow ResolutionRow(std::vector<Size> displayModes);
std::vector<Size> ListDisplayModes();

// A value that was edited into the file shows as the choice nearest to it.
int NearestValueIndex(std::span<const int> values, int value);

}  // namespace vantral
