/*
 * Rewrites the settings file of an older version step by step, then stamps it with the current
 * version. Migrate compares the stored version with each step's limit and runs the steps from
 * oldest to newest, so a later step may overrule an earlier one. The [Platform] block is kept
 * apart from this: it is checked by its content, not by the version.
 */
#include "core/platform/settings_upgrade.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "common/text.h"
#include "core/platform/ini.h"

namespace vantral {
namespace {

// A new step needs a higher number here, since files that already hold this one are left alone.
constexpr int kCurrentVersion = 19;

long ReadNumber(std::string_view file, std::string_view section, std::string_view key) {
    return std::strtol(IniReadString(file, section, key).c_str(), nullptr, 10);
}

double ReadReal(std::string_view file, std::string_view section, std::string_view key) {
    return std::strtod(IniReadString(file, section, key).c_str(), nullptr);
}

// The limits lie halfway between the steps: 104 gives "100", 105 gives "110" and 115 gives "120".
const char* NearestFieldOfView(float degrees) {
    if (degrees < 105) {
        return "100";
    }
    return degrees < 115 ? "110" : "120";
}

void ReplaceFieldOfViewScale(std::string_view file) {
    constexpr float kTangentOfHalfTheGamesView = 0.94400126F;
    const auto scale = static_cast<float>(ReadReal(file, "Display", "FieldOfViewScale"));
    // The scale multiplies the tangent of half the angle, so the angle has to be worked out again.
    // A scale of 1 is about 86.7 degrees; 1.5 gives about 109.5, and so "110".
    const float degrees = 2 * std::atan(scale * kTangentOfHalfTheGamesView) * 180 / 3.1415927F;
    IniWriteString(file, "Display", "FieldOfView", scale > 1.01F ? NearestFieldOfView(degrees) : "Original");
    IniWriteString(file, "Display", "FieldOfViewScale", std::nullopt);
}

void ReplaceEnhancements(std::string_view file) {
    // Without a value to convert, SkyDome is left as it is.
    if (!IniReadString(file, "Display", "Enhancements").empty()) {
        IniWriteString(file, "Display", "SkyDome",
                       ReadNumber(file, "Display", "Enhancements") != 0 ? "1" : "0");
    }
    IniWriteString(file, "Display", "Enhancements", std::nullopt);
}

void RoundFieldOfView(std::string_view file) {
    // "Original" reads as 0 and so stays.
    if (const long degrees = ReadNumber(file, "Display", "FieldOfView"); degrees > 0) {
        IniWriteString(file, "Display", "FieldOfView", NearestFieldOfView(static_cast<float>(degrees)));
    }
}

// Touches only the values named here, so other choices of the player survive. The file cannot show
// whether such a value was chosen or just left in place.
void ReplaceOldDefaults(std::string_view file) {
    if (IniReadInt(file, "Display", "Windowed", 0) == 2) {
        IniWriteString(file, "Display", "Windowed", "0");
    }
    if (EqualsNoCase(IniReadString(file, "Gamepad", "Movement"), "Run")) {
        IniWriteString(file, "Gamepad", "Movement", "Analogue");
    }
    // Compared as a number, so "1" and "1.0" both match. Smoothing below is compared as text, and
    // there only "0" does.
    if (std::abs(ReadReal(file, "Gamepad", "LookSpeed") - 1) < 0.001) {
        IniWriteString(file, "Gamepad", "LookSpeed", "0.315");
    }
    if (IniReadString(file, "Gamepad", "Smoothing") == "0") {
        IniWriteString(file, "Gamepad", "Smoothing", "1");
    }
}

// A key counts as present whether or not it is commented out.
std::string MissingPlatformLines(std::string_view lowerSection) {
    std::string missing;
    for (const std::string_view line : {"Window=SDL", "Text=Vantral", "Renderer=OpenGL"}) {
        // Keeps the equals sign, so that "window=" is not found in "windowed=".
        const std::string key = ToLower(line.substr(0, line.find('=') + 1));
        if (!Contains(lowerSection, ";" + key) && !Contains(lowerSection, "\n" + key) &&
            !Contains(lowerSection, " " + key)) {
            missing.append(";").append(line).append("\r\n");
        }
    }
    return missing;
}

// Edits the whole text of the file and tells whether it changed anything.
bool AddPlatformBlock(std::string& text) {
    const std::string comment =
        "; For testing the coming Linux version on Windows: take the ; away from a line to use it.\r\n";
    const std::string lower = ToLower(text);
    const size_t heading = lower.find("[platform]");
    if (heading == std::string::npos) {
        // A last line without an end would otherwise run into the new heading.
        text += text.empty() || text.ends_with('\n') ? "" : "\r\n";
        text += comment + "[Platform]\r\n" + MissingPlatformLines("");
        return true;
    }

    // `heading` was found in the lower-case copy and is also used in `text`, so ToLower must keep
    // every character in its place. The section ends where the next line starts with a bracket.
    const std::string_view rest = std::string_view(lower).substr(heading);
    const std::string missing = MissingPlatformLines(rest.substr(0, rest.find("\n[")));
    if (missing.empty()) {
        return false;
    }
    // The insertion below looks for the end of the heading's line. Without one, npos + 1 would be
    // 0 and the lines would land at the top of the file.
    text += Contains(rest, "\n") ? "" : "\r\n";
    text.insert(text.find('\n', heading) + 1,
                Contains(rest, "; for testing the coming linux") ? missing : comment + missing);
    return true;
}

void Migrate(std::string_view file) {
    const int version = IniReadInt(file, "Vantral", "SettingsVersion", 0);
    // A file from a newer version is left alone too, and keeps its higher number.
    if (version >= kCurrentVersion) {
        return;
    }
    if (version <= 9) {
        IniWriteString(file, "Display", "RoomCulling", "0");
    }
    if (version <= 11) {
        IniWriteString(file, "Audio", "CDMusic", "1");
    }
    if (version <= 12) {
        IniWriteString(file, "Display", "DrawDistance", "Original");
        // Overrules the 0 from the first step: a file of version 8 gets both writes and ends with
        // 1.
        IniWriteString(file, "Display", "RoomCulling", "1");
    }
    if (version <= 14) {
        IniWriteString(file, "Display", "AmbientOcclusion", std::nullopt);
        IniWriteString(file, "Debug", "AOView", std::nullopt);
    }
    if (version <= 16) {
        IniWriteString(file, "Game", "UseMaxSounds", "TRUE");
        ReplaceFieldOfViewScale(file);
    }
    // For 17 alone. In older files ReplaceFieldOfViewScale has just written FieldOfView, as one of
    // the three steps or "Original".
    if (version == 17) {
        ReplaceEnhancements(file);
        RoundFieldOfView(file);
    }
    ReplaceOldDefaults(file);
    IniWriteString(file, "Vantral", "SettingsVersion", std::to_string(kCurrentVersion));
}

}  // namespace

// All or nothing: a step that ran again would find the key that it converts already gone.
void SettingsMigrate(std::string_view file) {
    IniWriteTogether(file, [file] { Migrate(file); });
}

// Runs at every load, whatever the version, so a line that the player deletes comes back commented
// out.
void SettingsAddPlatformBlock(std::string_view file) { IniEdit(file, AddPlatformBlock); }

}  // namespace vantral
