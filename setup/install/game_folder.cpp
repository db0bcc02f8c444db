/*
 * Answers questions about a game folder from its file names and the language table. The harder one
 * is which language Eagle Watch has when both games share a folder: files are counted by language,
 * Rainbow Six's probable share is taken off, and the most complete language wins. The returned
 * Language pointers point into languageTable, so they can be compared and need no owner.
 */
#include "setup/install/game_folder.h"

#include <algorithm>
#include <map>

#include "common/text.h"
#include "setup/files/listing.h"
#include "setup/files/paths.h"
#include "setup/install/manifest.h"

namespace vantral {
namespace {

constexpr size_t kRainbowSixLanguageFiles = 517;

struct LanguageFiles {
    size_t certain = 0;   // Eagle Watch's manifest requires them by name
    size_t doubtful = 0;  // they may as well be Rainbow Six's, which keeps its texts in the same folders
};

using FilesByLanguage = std::map<const Language*, LanguageFiles>;

// Only files that Eagle Watch's manifest covers are counted. A language without any gets no entry,
// so the size of the map is the number of languages present.
FilesByLanguage CountLanguageFiles(std::string_view gameFolder) {
    FilesByLanguage counts;
    for (const ListedEntry& file : ListFilesRelative(DataFolder(gameFolder)).files) {
        const Language* language = LanguageInPath(file.gameName);
        if (language != nullptr && EagleWatchFiles().Covers(file.gameName)) {
            LanguageFiles& count = counts[language];
            ++(EagleWatchFiles().RequiredFiles().contains(file.gameName) ? count.certain : count.doubtful);
        }
    }
    return counts;
}

// More files of a language than Eagle Watch has can only mean that Rainbow Six speaks it.
const Language* RainbowSixLanguage(const FilesByLanguage& counts) {
    const auto surplus = std::ranges::find_if(
        counts, [](const auto& count) { return count.second.doubtful > count.first->eagleWatchFiles; });
    return surplus == counts.end() ? kEnglish : surplus->first;
}

}  // namespace

const Language* FindLanguage(std::string_view name) {
    const auto* language = std::ranges::find(languageTable, name, &Language::name);
    return language == languageTable.end() ? nullptr : language;
}

const Language* LanguageInPath(std::string_view gameName) {
    // The leading backslash lets a language folder at the very start match as well. The closing
    // one demands a whole folder name: french\a.txt matches, but frenchmap\a.txt does not.
    const std::string path = '\\' + std::string(gameName);
    for (const Language& language : languageTable) {
        if (Contains(path, '\\' + std::string(language.name) + '\\')) {
            return &language;
        }
    }
    return nullptr;
}

std::string DataFolder(std::string_view gameFolder) { return AbsoluteFolder(gameFolder) + "data\\"; }

const Language* InterfaceLanguage(std::string_view gameFolder) {
    for (const Language& language : languageTable) {
        if (PathIsFolder(DataFolder(gameFolder) + "text\\interface\\" + language.name)) {
            return &language;
        }
    }
    return kEnglish;
}

// The executable alone is not enough; the map folder shows that its data is there too.
bool HasEagleWatchInGameFolder(std::string_view gameFolder) {
    return PathIsFile(AbsoluteFolder(gameFolder) + kEagleWatchExe) &&
           PathIsFolder(DataFolder(gameFolder) + "map\\mp01");
}

DetectedLanguage DetectEagleWatchLanguage(std::string_view gameFolder) {
    FilesByLanguage counts = CountLanguageFiles(gameFolder);
    // The size is taken here because the lookup below may add an empty entry for English, which
    // would count as a language present.
    DetectedLanguage best = {InterfaceLanguage(gameFolder), counts.size()};
    const Language* fallback = best.language;

    size_t& shared = counts[RainbowSixLanguage(counts)].doubtful;
    // Takes off the files that are presumably Rainbow Six's own, stopping at zero as the count is
    // unsigned: 600 leaves 83, and 400 leaves 0.
    shared -= std::min(shared, kRainbowSixLanguageFiles);

    double bestShare = 0;
    for (const auto& [language, count] : counts) {
        // A share, not a count, as the languages differ in size: 80 of 88 English files (0.91)
        // beat 150 of 211 French ones (0.71).
        const double share = static_cast<double>(count.certain + count.doubtful) /
                             static_cast<double>(language->eagleWatchFiles);
        // On a tie the interface language wins, wherever it comes in the map, whose order follows
        // addresses and means nothing.
        if (share > bestShare || (share == bestShare && language == fallback)) {
            best.language = language;
            bestShare = share;
        }
    }
    return best;
}

// Looks in the language's own CD folder, then in the English one, then in the folder itself, which
// suits a copy without the CD's layout.
std::string FindEagleWatchExe(std::string_view folder, const Language& language) {
    const std::string root = AbsoluteFolder(folder);
    for (const std::string& place :
         {root + language.cdFolder + '\\', root + kEnglish->cdFolder + '\\', root}) {
        if (PathIsFile(place + kEagleWatchExe)) {
            return place + kEagleWatchExe;
        }
    }
    return {};
}

bool IsEagleWatchSource(std::string_view folder) {
    const auto hasExe = [folder](const Language& language) {
        return !FindEagleWatchExe(folder, language).empty();
    };
    return !folder.empty() && PathIsFolder(DataFolder(folder)) && std::ranges::any_of(languageTable, hasExe);
}

}  // namespace vantral
