/*
 * Translates registry values into the text kept in the settings and back. Encoding chooses a form
 * by the value's type and content, and decoding recognises it by its prefix alone, so the exact
 * type is not always preserved. Folders in path values are swapped on the way in and swapped back
 * on the way out. The table of defaults holds stored forms as well, so a default takes the same
 * way through decoding as a saved value.
 */
#include "core/win32/registry/stored_value.h"

#include <charconv>
#include <cstdlib>

#include "common/byte_writer.h"
#include "common/text.h"

namespace vantral {
namespace {

// The digits that follow are decimal: "dword:10" means ten, not sixteen.
constexpr std::string_view kNumberPrefix = "dword:";
constexpr std::string_view kBinaryPrefix = "hex:";
// Applies to reading only, and to the whole stored text with its prefix. A plain text of this
// length fills 4096 bytes with its terminator, before any change of folder.
constexpr size_t kLongestStoredText = 4095;

struct DefaultRow {
    std::string_view name;
    // In stored form, so a leading "." in a path value becomes the base folder when it is decoded.
    std::string_view stored;
};

constexpr DefaultRow registryDefaults[] = {
    {"InstallationPath", "."},
    {"CDPath", "."},
    {"InstallType", "Full"},
    {"ActorPath", ".\\data\\actor"},
    {"BitmapPath", ".\\data\\bitmap"},
    {"CursorPath", ".\\data\\shell\\cursor"},
    {"EquipmentPath", ".\\data\\kit"},
    {"FacesPath", ".\\data\\shell\\faces"},
    {"GamePath", ".\\data\\save"},
    {"IconPath", ".\\data\\icon"},
    {"JournalPath", ".\\data\\journals"},
    {"MapPath", ".\\data\\map"},
    {"MissionPath", ".\\data\\mission"},
    {"MissionSplashPath", ".\\data\\text\\splash"},
    {"MissionSplashBMPPath", ".\\data\\splash"},
    {"ModelPath", ".\\data\\model"},
    {"MotionPath", ".\\data\\motion"},
    {"PlanPath", ".\\data\\plan"},
    {"PlotPath", ".\\data\\plot"},
    {"SoundPath", ".\\data\\sound"},
    {"TempPath", ".\\data\\temp"},
    {"TexturePath", ".\\data\\texture"},
    {"VideoPath", ".\\data\\video"},
    {"IntelBitmapPath", ".\\data\\shell\\intel"},
    {"BriefingBitmapPath", ".\\data\\shell\\briefing"},
    {"RosterBitmapPath", ".\\data\\shell\\roster"},
    {"CharacterPath", ".\\data\\character"},
    {"ShellTextPath", ".\\data\\text\\interface"},
    {"BiographyTextPath", ".\\data\\text\\bios"},
    {"BriefingTextPath", ".\\data\\text\\briefing"},
    {"IntelTextPath", ".\\data\\text\\intel"},
    {"ProfileTextPath", ".\\data\\text\\profile"},
    {"MissionTextPath", ".\\data\\text\\mission"},
    {"EquipTextPath", ".\\data\\text\\kit"},
    {"FontPath", ".\\data\\font"},
    {"TextPath", ".\\data\\text"},
    {"DialoguePath", ".\\data\\dialogue"},
    {"BriefingSoundPath", ".\\data\\sound"},
    {"ActionMusicPath", ".\\data\\sound\\music"},
    {"UseMaxSounds", "TRUE"},
};

// "MapPath" and "CDPath" count as paths, "InstallType" and a bare "Path" do not.
bool IsPathName(std::string_view name) { return name.ends_with("Path") && name != "Path"; }

// Swaps the folder at the start of a path. One that only begins with the same letters stays.
std::string Rebase(std::string_view path, std::string_view from, std::string_view to) {
    // The sizes are compared first because a path equal to the folder has no character behind it
    // to look at. From "C:\Game" to ".", "C:\Game\data" becomes ".\data", while "C:\Games" stays
    // because an "s" follows. The folder must come without a trailing backslash, or the character
    // tested would be the one after the separator.
    const bool inside =
        StartsWithNoCase(path, from) && (path.size() == from.size() || path[from.size()] == '\\');
    return inside ? std::string(to).append(path.substr(from.size())) : std::string(path);
}

// Every byte takes exactly two digits, as DecodeBinary reads fixed pairs. Empty data leaves the
// bare prefix, which decodes to no bytes again.
std::string EncodeBinary(ByteSpan data) {
    std::string stored(kBinaryPrefix);
    for (const uint8_t byte : data) {
        stored += FormatToString("%02x", byte);
    }
    return stored;
}

// Up to the first pair that is not two hexadecimal digits.
Bytes DecodeBinary(std::string_view digits) {
    Bytes data;
    // A single digit left at the end is ignored.
    for (; digits.size() >= 2; digits.remove_prefix(2)) {
        uint8_t byte = 0;
        const char* end = digits.data() + 2;
        // Both digits must have been used. For "4g" the parser stops after the "4", and without
        // this test the pair would pass as 0x04.
        if (std::from_chars(digits.data(), end, byte, 16).ptr != end) {
            break;
        }
        data.push_back(byte);
    }
    return data;
}

// "Full" becomes five bytes, since the registry counts the zero as part of a text.
Bytes Terminated(std::string_view text) { return ByteWriter().Text(text).U8(0).Take(); }

}  // namespace

std::string EncodeRegistryValue(std::string_view name, RegistryType type, std::optional<ByteSpan> data,
                                std::string_view baseFolder) {
    const bool isNumber = type == RegistryType::kNumber;
    // Missing data and types other than number or text are kept as bytes, and they come back as
    // kBinary.
    if (!data || !(isNumber || type == RegistryType::kText || type == RegistryType::kExpandableText)) {
        return EncodeBinary(data.value_or(ByteSpan()));
    }
    if (isNumber && data->size() == sizeof(uint32_t)) {
        return std::string(kNumberPrefix) + std::to_string(ByteReader(*data).U32());
    }
    // The text ends at its first zero, so a terminator counted in the size is not stored. Without
    // a zero, find returns npos and the whole text is kept.
    const std::string_view text = AsText(*data).substr(0, AsText(*data).find('\0'));
    // What follows a line break would be read as other settings.
    if (HasLineBreak(text)) {
        // Reading this gives the type kBinary, but the bytes are those of the text with its
        // terminator.
        return EncodeBinary(Terminated(text));
    }
    return IsPathName(name) ? Rebase(text, baseFolder, ".") : std::string(text);
}

RegistryValue DecodeRegistryValue(std::string_view name, std::string_view stored,
                                  std::string_view baseFolder) {
    stored = stored.substr(0, kLongestStoredText);
    if (stored.starts_with(kNumberPrefix)) {
        const std::string digits(stored.substr(kNumberPrefix.size()));
        // The copy gives strtoul the terminating zero that a view lacks. Parsing stops at the
        // first other character, so "dword:12x" is 12, and no digits at all give 0.
        return {RegistryType::kNumber, ByteWriter().U32(std::strtoul(digits.c_str(), nullptr, 10)).Take()};
    }
    if (stored.starts_with(kBinaryPrefix)) {
        return {RegistryType::kBinary, DecodeBinary(stored.substr(kBinaryPrefix.size()))};
    }
    // Expandable text also comes back as kText, because the stored line does not tell the two
    // apart.
    return {RegistryType::kText, Terminated(IsPathName(name) ? Rebase(stored, ".", baseFolder) : stored)};
}

// These must stay the same prefixes that DecodeRegistryValue tests, or the two would disagree
// about what is a text.
bool IsStoredAsText(std::string_view stored) {
    return !stored.starts_with(kNumberPrefix) && !stored.starts_with(kBinaryPrefix);
}

// The result points into the constant table and stays valid. With no row for the name, the
// registry query reports that the value was not found.
std::optional<std::string_view> RegistryDefault(std::string_view name) {
    for (const DefaultRow& row : registryDefaults) {
        if (EqualsNoCase(row.name, name)) {
            return row.stored;
        }
    }
    return std::nullopt;
}

}  // namespace vantral
