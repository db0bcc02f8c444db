/*
 * Judges films by their file names: which files are films, which opening films the settings skip,
 * and which file replaces a film of the game. Only the search for a replacement needs the file to
 * exist; the other answers come from the name and the settings.
 */
#include "core/sound/film/film_names.h"

#include <algorithm>

#include "common/text.h"
#include "core/game/overlay.h"
#include "core/platform/file.h"
#include "core/platform/log.h"
#include "core/platform/settings.h"

namespace vantral {
namespace {

// In order of preference.
constexpr const char* kReplacementExtensions[] = {".mp4", ".mkv", ".webm", ".mov"};

// The dot is sought in the file name alone, so one in a folder's name does no harm. A name without
// a dot stays whole.
std::string WithoutExtension(std::string_view path) {
    const std::string_view name = FileNameOf(path);
    return std::string(FolderOf(path)).append(name.substr(0, name.rfind('.')));
}

}  // namespace

std::optional<std::string> FindReplacementFilm(std::string_view gameFilm) {
    // The first extension that exists wins: with both an .mp4 and an .mkv present, the .mp4 is
    // taken.
    for (const char* extension : kReplacementExtensions) {
        std::string candidate = ResolveReadPath(WithoutExtension(gameFilm) + extension);
        if (PlatformIsFile(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

bool FilmIsSkipped(std::string_view path, std::initializer_list<std::string_view> openingFilms) {
    const std::string name = ToLower(FileNameOf(path));
    if (settings.movies != MovieMode::kSkip || std::ranges::find(openingFilms, name) == openingFilms.end()) {
        return false;
    }
    LogPrintf("video: %s skipped (MOVIES: SKIP)", name.c_str());
    return true;
}

bool IsSmackerFile(std::string_view path) { return EndsWithNoCase(path, ".smk"); }

bool IsFilmFile(std::string_view path) {
    const auto endsWith = [&](std::string_view extension) { return EndsWithNoCase(path, extension); };
    return IsSmackerFile(path) || endsWith(".avi") || std::ranges::any_of(kReplacementExtensions, endsWith);
}

}  // namespace vantral
