// Looks at the player's folders: where Eagle Watch is, and in which language.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace vantral {

struct Language {
    const char* name;        // as in the game's folder names
    const char* label;       // as the window shows it
    const char* cdFolder;    // holds this language's executable on the Eagle Watch CD
    size_t eagleWatchFiles;  // how many of Eagle Watch's files belong to this language
};

inline constexpr std::array<Language, 3> languageTable = {{
    {"english", "English", "ENGLISH", 88},
    {"french", "French", "FRENCH", 211},
    {"german", "German", "GERMAN", 207},
}};
inline constexpr const Language* kEnglish = languageTable.data();

constexpr const char* kRainbowSixExe = "RainbowSix.exe";
constexpr const char* kEagleWatchExe = "RainbowSixMP.exe";

// Both give null for none.
const Language* FindLanguage(std::string_view name);
const Language* LanguageInPath(std::string_view gameName);

std::string DataFolder(std::string_view gameFolder);

// The first language that has interface texts in the game folder, else English.
const Language* InterfaceLanguage(std::string_view gameFolder);

bool HasEagleWatchInGameFolder(std::string_view gameFolder);

struct DetectedLanguage {
    const Language* language;
    size_t languagesPresent;
};

// For a folder that holds both games: the language of which Eagle Watch is most complete.
DetectedLanguage DetectEagleWatchLanguage(std::string_view gameFolder);

// For the CD or a copy of it. Empty when there is no executable.
std::string FindEagleWatchExe(std::string_view folder, const Language& language);
bool IsEagleWatchSource(std::string_view folder);

}  // namespace vantral
