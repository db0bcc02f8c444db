/*
 * Finds the part of a film that its black bars leave free and keeps the result as a line of text
 * in the settings file. A lookup turns the path into a key and a stamp, and only an entry that
 * begins with the film's current size and time is parsed; otherwise the picture is analysed and
 * the entry rewritten. The background scan and a caller that needs a film at once both go through
 * FilmAreaDetect, where a claim on the key makes the second wait and then read what the first has
 * written.
 */
#include "core/sound/film/film_area.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <set>
#include <vector>

#include "common/text.h"
#include "core/game/current_game.h"
#include "core/platform/clock.h"
#include "core/platform/file.h"
#include "core/platform/find.h"
#include "core/platform/ini.h"
#include "core/platform/log.h"
#include "core/platform/process.h"
#include "core/platform/settings.h"
#include "core/platform/thread.h"
#include "core/sound/film/black_bars.h"
#include "core/sound/film/film_names.h"

namespace vantral {
namespace {

constexpr std::string_view kSection = "FilmAreas";
constexpr std::string_view kWhole = "whole";

// Relative to the game film's shape: a film of 640x480 has the shape 1.333, so a replacement must
// differ by less than about 0.0133.
constexpr double kShapeTolerance = 0.01;

// Spellings that differ only in case share an entry, and an entry outlives a move of the game
// folder, because the folder is cut off. A path outside the folder keeps its full length.
std::string FilmAreaKey(std::string_view path) {
    const std::string folder = GameFolder();
    return ToLower(path.size() > folder.size() && StartsWithNoCase(path, folder) ? path.substr(folder.size())
                                                                                 : path);
}

// What a valid entry begins with. Nothing for a missing file, or one whose name would break the ini file.
std::optional<std::string> FilmAreaStamp(const std::string& path) {
    const auto file = PlatformGetFileSizeAndTime(path);
    if (!file || FilmAreaKey(path).find_first_of("=\r\n") != std::string::npos) {
        return std::nullopt;
    }
    // The colons close both numbers, so the stamp of a 100-byte film cannot pass as the beginning
    // of one for 1000 bytes.
    return FormatToString("%u:%016llx:", static_cast<uint32_t>(file->size), file->lastWriteTime);
}

// Nothing means unusable text, which makes FilmAreaDetect analyse the film again; the stored word
// for the whole picture gives the default area instead.
std::optional<FilmArea> ParseArea(const std::string& text) {
    FilmArea area;
    if (text == kWhole) {
        return area;
    }
    const int numbers =
        std::sscanf(text.c_str(), "%f,%f,%f,%f", &area.left, &area.top, &area.right, &area.bottom);
    // The edges must lie in order between 0 and 1: 0.1 to 0.9 passes, while 0.9 to 0.1 and an
    // empty range from 0.5 to 0.5 do not.
    const auto isRange = [](float from, float to) { return from >= 0 && from < to && to <= 1; };
    const bool valid = numbers == 4 && isRange(area.left, area.right) && isRange(area.top, area.bottom);
    return valid ? std::optional(area) : std::nullopt;
}

// Five decimals are off by at most 0.000005, which is about a hundredth of a pixel on a picture
// 1920 wide.
std::string FormatArea(const std::optional<FilmArea>& area) {
    return area ? FormatToString("%.5f,%.5f,%.5f,%.5f", area->left, area->top, area->right, area->bottom)
                : std::string(kWhole);
}

// Keeps other threads from analysing the same film meanwhile.
class AnalysisClaim {
public:
    explicit AnalysisClaim(std::string key) : key_(std::move(key)) {
        std::unique_lock lock(mutex);
        // The insertion fails while the key is in the set, so this one step under the lock both
        // tests for another claim and makes this one.
        released.wait(lock, [this] { return filmAreasInProgress.insert(key_).second; });
    }

    ~AnalysisClaim() {
        const std::lock_guard lock(mutex);
        filmAreasInProgress.erase(key_);
        // Waiters for different films share the condition, so all must wake: a single wake-up
        // could go to one whose film is still claimed.
        released.notify_all();
    }

private:
    static inline std::mutex mutex;
    static inline std::condition_variable released;
    static inline std::set<std::string> filmAreasInProgress;

    std::string key_;
};

// The films before the title screen come first, in the order in which the game shows them.
int ScanRank(const std::string& name) {
    // A name such as "endsplash.smk" contains "splash." as well, so it has to be ruled out here
    // and gets rank 2.
    if (ContainsNoCase(name, "splash.") && !ContainsNoCase(name, "endspl")) {
        return 0;
    }
    return ContainsNoCase(name, "intro.") ? 1 : 2;
}

uint32_t FilmScanThread() {
    PlatformLowerPriority();
    const std::string folder = GameFolder() + (missionPackMode ? "mpack\\video\\" : "data\\video\\");
    std::vector<std::string> names;
    for (const FindEntry& entry : PlatformFindFiles(folder + "*")) {
        if (!entry.isDirectory && IsFilmFile(entry.name)) {
            names.push_back(entry.name);
        }
    }
    // Films of equal rank keep the order in which the search found them.
    std::ranges::stable_sort(names, {}, ScanRank);
    for (const std::string& name : names) {
        // The area itself is not needed here: the call is made for the entry that it leaves in the
        // settings file.
        FilmAreaDetect(folder + name);
    }
    return 0;
}

}  // namespace

std::optional<FilmArea> FilmAreaLoad(const std::string& path) {
    const auto stamp = FilmAreaStamp(path);
    if (!stamp) {
        return std::nullopt;
    }
    const std::string value = IniReadString(SettingsFile(), kSection, FilmAreaKey(path));
    return value.starts_with(*stamp) ? ParseArea(value.substr(stamp->size())) : std::nullopt;
}

FilmArea FilmAreaDetect(const std::string& path) {
    const std::string key = FilmAreaKey(path);
    // Claimed before the cache is read, so that a thread that had to wait finds the finished entry
    // below. The claim lasts until the return, after the entry is written.
    const AnalysisClaim claim(key);
    if (const auto cached = FilmAreaLoad(path)) {
        return *cached;
    }

    const uint32_t start = ClockMillis();
    const auto area = FindPictureArea(path);
    // A film without a stamp is not cached, but its caller still gets the area. No area is stored
    // as the whole picture, so a film without bars is not analysed each time.
    if (const auto stamp = FilmAreaStamp(path)) {
        IniWriteString(SettingsFile(), kSection, key, *stamp + FormatArea(area));
    }
    const uint32_t millis = ClockMillis() - start;
    if (area) {
        LogPrintf("video: %s: picture area %.0f%%-%.0f%% across, %.0f%%-%.0f%% down (%u ms)", key.c_str(),
                  100 * area->left, 100 * area->right, 100 * area->top, 100 * area->bottom, millis);
    } else {
        LogPrintf("video: %s: no black bars (%u ms)", key.c_str(), millis);
    }
    return area.value_or(FilmArea{});
}

std::string FilmAreaSource(const std::string& replacement, Size size, const std::string& gameFilm) {
    // The cast comes before the division, since whole numbers would make 1 of both 640x480 and
    // 1920x1080.
    const auto shapeOf = [](Size film) { return static_cast<double>(film.width) / film.height; };
    const auto original = FilmSize(gameFilm);
    // For a game film of 640x480, a replacement of 1440x1080 has the same shape and shares its
    // area; one of 1920x1080 (1.778) is analysed by itself.
    if (!original || std::abs(shapeOf(size) - shapeOf(*original)) >= kShapeTolerance * shapeOf(*original)) {
        return replacement;
    }
    LogOnce("filmarea" + replacement, "video: %s: the picture area of %s (the same film at another size)",
            replacement.c_str(), gameFilm.c_str());
    return gameFilm;
}

void FilmScanStart() { PlatformCreateThread(FilmScanThread); }

}  // namespace vantral
