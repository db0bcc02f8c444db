/*
 * Fills the global `settings` from Vantral.ini and adds many of the keys that the file lacks.
 * Tables tie numeric keys to fields, and ReadNumbers walks them; choices, the resolution and the
 * two real numbers have their own readers. SettingsLoad runs these in a fixed order around the
 * migration, because some keys are rewritten by it. Values are corrected in memory only, so the
 * file keeps what the player typed.
 */
#include "core/platform/settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "common/text.h"
#include "core/platform/ini.h"
#include "core/platform/log.h"
#include "core/platform/process.h"
#include "core/platform/settings_upgrade.h"

namespace vantral {
namespace {

// One numeric key and the field that it fills. `accept` turns the number read into the one to use,
// and by default leaves it alone.
struct NumberKey {
    std::string_view section;
    std::string_view key;
    int Settings::*field;
    int (*accept)(int value) = [](int value) { return value; };
};

// Any number but 0 counts as on, so 5 and -1 both give 1.
int AsSwitch(int value) { return value != 0; }

// The limits are template arguments, so that each use is a plain function that `accept` can point
// to. Within<0, 100> turns 250 into 100 and -5 into 0.
template <int kLowest, int kHighest = INT32_MAX>
int Within(int value) {
    return std::clamp(value, kLowest, kHighest);
}

// Read before the migration, so these fields hold what the file said before it. A key that a
// migration step changes belongs here only if both texts give the same value, as with Windowed: 2
// is read as 0, and the migration writes 0.
constexpr NumberKey keysBeforeMigration[] = {
    {"Display", "Windowed", &Settings::windowed, [](int value) -> int { return value == 1; }},
    {"Display", "WindowScale", &Settings::windowScale, Within<1>},
    {"Display", "VSync", &Settings::vsync},
    {"Display", "SmoothUpscale", &Settings::smoothUpscale},
    {"Display", "Stretch", &Settings::stretch},
    {"Display", "Widescreen", &Settings::widescreen},
    {"Display", "FrameRateLimit", &Settings::frameRateLimit, Within<0>},
    {"Display", "DisableLOD", &Settings::disableLod},
    {"Display", "FullScreen3D", &Settings::fullScreen3D},
    {"Display", "MSAA", &Settings::msaa, [](int n) { return n == 2 || n == 4 || n == 8 ? n : 0; }},
    {"Display", "AnisotropicFiltering", &Settings::anisotropicFiltering, Within<0, 16>},
    {"Display", "ShowFPS", &Settings::showFps},
};

// RoomCulling, CDMusic and SkyDome can be written by the migration, so reading them earlier would
// keep a stale value.
constexpr NumberKey keysAfterMigration[] = {
    {"Display", "RoomCulling", &Settings::roomCulling},
    {"Audio", "CDMusic", &Settings::cdMusic},
    {"Audio", "MusicVolume", &Settings::musicVolume, Within<0, 100>},
    {"Display", "SkyDome", &Settings::skyDome, AsSwitch},
    {"Display", "WaterShader", &Settings::waterShader, AsSwitch},
    {"Input", "RawMouse", &Settings::rawMouse, AsSwitch},
    {"Input", "MouseSmoothing", &Settings::mouseSmoothing, Within<0, 2>},
};

constexpr NumberKey keysAfterChoices[] = {
    {"Mods", "UseAlternativeAssets", &Settings::useAlternativeAssets, AsSwitch},
    {"Compatibility", "VertexFog", &Settings::vertexFog},
    {"Input", "MouseLookRaw", &Settings::mouseLookRaw},
    {"Compatibility", "FPUSinglePrecision", &Settings::fpuSinglePrecision},
    {"Debug", "LogLevel", &Settings::logLevel},
};

// A choice is recognised by a word anywhere in its text, or by the whole text.
template <typename Value>
struct Choice {
    Value value;
    // Found anywhere in the text, so "hid" covers both "hide" and "hidden".
    std::string_view word;
    // Whole texts, separated by spaces. Numbers belong here, because "1" as a word would also be
    // found in "10".
    std::string_view exactTexts;
};

// Rows are matched against text from SettingsReadChoice, so they must be in lower case and without
// punctuation. The middle has no row: it is the first value, which Choose gives when nothing
// matches.
constexpr Choice<HudPosition> hudPositions[] = {
    {HudPosition::kLeft, "left", "1"},
    {HudPosition::kRight, "right", "2"},
    {HudPosition::kHidden, "hid", "3 off none"},
};

constexpr Choice<HudScale> hudScales[] = {
    {HudScale::kMedium, "med", "1 65"},
    {HudScale::kSmall, "small", "2 35"},
};

constexpr Choice<MovieMode> movieModes[] = {
    {MovieMode::kFull, "full", "1"},
    {MovieMode::kStretch, "stretch", "2"},
    {MovieMode::kSkip, "skip", "3"},
};

// Any other text gives the enumeration's first value.
template <typename Value, size_t kCount>
Value Choose(const Choice<Value> (&choices)[kCount], std::string_view text) {
    // The first row that matches wins, so the order counts when a text contains two words.
    for (const Choice<Value>& choice : choices) {
        if (Contains(text, choice.word) || std::ranges::count(Split(choice.exactTexts, " "), text) != 0) {
            return choice.value;
        }
    }
    return Value{};
}

void ReadNumbers(std::span<const NumberKey> keys) {
    for (const NumberKey& key : keys) {
        // The field still holds its default here, and that is what a missing key is given.
        int& field = settings.*key.field;
        const std::string text = SettingsReadOrAdd(key.section, key.key, std::to_string(field));
        // strtol stops at the first character that is no digit, so "2 ; note" gives 2. Text
        // without a number gives 0, which `accept` may still raise: for WindowScale it becomes 1.
        field = key.accept(std::strtol(text.c_str(), nullptr, 10));
    }
}

// A missing key reads as "Original" and is not added to the file. "5000" gives 5000, while 0,
// negative numbers and other words mean unlimited.
float ReadDrawDistance() {
    const std::string text = IniReadString(SettingsFile(), "Display", "DrawDistance", "Original");
    if (EqualsNoCase(text, "Original")) {
        return kDrawDistanceOriginal;
    }
    const long distance = std::strtol(text.c_str(), nullptr, 10);
    return distance > 0 ? static_cast<float>(distance) : kDrawDistanceUnlimited;
}

// "nan" and "inf" are numbers to strtof, and the game's pointer would never recover from either.
float ReadMouseLookScale() {
    const float scale = std::strtof(SettingsReadOrAdd("Input", "MouseLookScale", "1").c_str(), nullptr);
    // A fresh Settings supplies the default, 1.
    return std::isfinite(scale) ? scale : Settings().mouseLookScale;
}

// SettingsReadChoice has already removed the spaces, so "1920 x 1080" arrives as "1920x1080". Both
// sides must be in range or neither is taken: 1920x200 leaves 0 and 0, the desktop's size, and so
// does "desktop".
void ReadResolution() {
    constexpr int kLargest = 16384;
    const std::string text = SettingsReadChoice("Display", "Resolution", "Desktop");
    int width = 0;
    int height = 0;
    if (std::sscanf(text.c_str(), "%dx%d", &width, &height) == 2 && width >= 320 && width <= kLargest &&
        height >= 240 && height <= kLargest) {
        settings.resolutionWidth = width;
        settings.resolutionHeight = height;
    }
}

void LogSettings() {
    const Settings& s = settings;
    LogPrintf(
        "config: windowed=%d scale=%d vsync=%d smooth=%d stretch=%d widescreen=%d fpslimit=%d nolod=%d "
        "fill3d=%d hud=%d/%d msaa=%d af=%d drawdist=%d mouseLookRaw=%d mouseLookScale=%.2f fpu24=%d",
        s.windowed, s.windowScale, s.vsync, s.smoothUpscale, s.stretch, s.widescreen, s.frameRateLimit,
        s.disableLod, s.fullScreen3D, static_cast<int>(s.hudPosition), static_cast<int>(s.hudScale), s.msaa,
        s.anisotropicFiltering, static_cast<int>(s.drawDistance), s.mouseLookRaw, s.mouseLookScale,
        s.fpuSinglePrecision);
}

}  // namespace

std::string SettingsFile() { return GameFolder() + "Vantral.ini"; }

std::string SettingsReadOrAdd(std::string_view section, std::string_view key, std::string_view fallback) {
    if (std::optional<std::string> text = IniFind(SettingsFile(), section, key)) {
        return std::move(*text);
    }
    // From now on the file holds this value, so a later change of the default does not reach
    // players who have the key. That takes a migration step.
    IniWriteString(SettingsFile(), section, key, fallback);
    return std::string(fallback);
}

std::string SettingsReadChoice(std::string_view section, std::string_view key, std::string_view fallback) {
    constexpr size_t kLongestChoice = 63;
    std::string text = ToLower(SettingsReadOrAdd(section, key, fallback).substr(0, kLongestChoice));
    // The comment must go before the punctuation does. Otherwise "Left ; or Right" would become
    // "leftorright", and words from the comment would count.
    text = text.substr(0, text.find_first_of(";/"));
    std::erase_if(text, [](char c) { return !IsLetter(c) && !IsDigit(c); });
    return text;
}

void SettingsLoad() {
    // The defaults must be back before anything is read, as ReadNumbers writes the current fields
    // into the file for missing keys.
    settings = {};
    ReadNumbers(keysBeforeMigration);
    SettingsMigrate(SettingsFile());
    SettingsAddPlatformBlock(SettingsFile());
    ReadNumbers(keysAfterMigration);
    settings.drawDistance = ReadDrawDistance();
    settings.hudPosition = Choose(hudPositions, SettingsReadChoice("HUD", "Position", "Middle"));
    settings.hudScale = Choose(hudScales, SettingsReadChoice("HUD", "Scale", "Medium"));
    ReadResolution();
    settings.movies = Choose(movieModes, SettingsReadChoice("Display", "Movies", "Full"));
    ReadNumbers(keysAfterChoices);
    settings.mouseLookScale = ReadMouseLookScale();
    LogSettings();
}

}  // namespace vantral
