/*
 * Translates between Windows paths and host paths. PathToHost walks a path name by name, tries
 * each as written and otherwise asks FindSpelling for the name on disk that differs only in case.
 * FindSpelling works from folder listings cached under one lock, and puts first the spellings that
 * PathRememberSpelling stored for names the code page cannot hold. PathFromHost goes the other
 * way, and PathCanonical works on the text without looking at the names on disk.
 */
#include "core/platform/path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <map>
#include <mutex>
#include <unordered_map>

#include "common/text.h"
#include "core/platform/clock.h"
#include "core/platform/code_page.h"
#include "core/platform/host_folder.h"

namespace vantral {
namespace {

constexpr std::string_view kSeparators = "/\\";

// A folder's time advances in ticks, so a listing made just after one change may miss the next.
// Such a listing is not trusted: a tenth of a second, in FILETIME units.
constexpr uint64_t kSettlingFileTime = 1000000;

// A listing is used again only while the folder's inode and time still match and it was settled
// when made. The inode catches another folder put in place under the same path.
struct DirCacheEntry {
    ino_t inode = 0;
    uint64_t modified = 0;
    bool settled = false;
    std::unordered_map<std::string, std::string> spellings;  // By their lower case.
};

std::mutex dirCacheMutex;
std::unordered_map<std::string, DirCacheEntry> dirCache;

// By host folder and the lower case of the name as the game knows it. It shares the cache's lock.
std::map<std::pair<std::string, std::string>, std::string> rememberedSpellings;

DirCacheEntry ListFolder(const std::string& folder, const struct stat& status) {
    // The status was taken before the names are read, so a change during the listing leaves an
    // older time here and the next lookup lists again.
    DirCacheEntry entry = {.inode = status.st_ino, .modified = FileTimeOf(status.st_mtim)};
    // Unsigned, so that a time in the future counts as long ago.
    entry.settled = PlatformSystemTimeAsFileTime() - entry.modified > kSettlingFileTime;
    for (const std::string& name : ListHostFolder(folder)) {
        // Of names that differ only in case, the first in directory order is kept.
        entry.spellings.emplace(ToLower(name), name);
    }
    return entry;
}

std::optional<std::string> FindSpelling(const std::string& folder, std::string_view name) {
    const std::optional<struct stat> status = HostStatus(folder);
    if (!status || !S_ISDIR(status->st_mode)) {
        return std::nullopt;
    }
    const std::lock_guard lock(dirCacheMutex);
    if (const auto remembered = rememberedSpellings.find({folder, ToLower(name)});
        remembered != rememberedSpellings.end()) {
        return remembered->second;
    }
    DirCacheEntry& entry = dirCache[folder];
    // A folder that could be read has at least "." and "..", so an empty listing means a new entry
    // or a failed read, and is tried again.
    if (!entry.settled || entry.spellings.empty() || entry.inode != status->st_ino ||
        entry.modified != FileTimeOf(status->st_mtim)) {
        entry = ListFolder(folder, *status);
    }
    const auto found = entry.spellings.find(ToLower(name));
    return found != entry.spellings.end() ? std::optional(found->second) : std::nullopt;
}

bool ExistsAsSpelt(const std::string& hostPath) {
    struct stat status {};
    // Does not follow links, so a link whose target is gone still counts as a name that exists.
    return lstat(hostPath.c_str(), &status) == 0;
}

std::string Join(const std::string& folder, std::string_view name) {
    return folder + (folder.empty() || folder == "/" ? "" : "/") + std::string(name);
}

bool HasDrive(std::string_view path) { return path.size() >= 2 && path[1] == ':'; }

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace

HostPath PathToHost(std::string_view windowsPath) {
    bool absolute = !windowsPath.empty() && IsSeparator(windowsPath[0]);
    if (HasDrive(windowsPath) && IsLetter(windowsPath[0])) {
        if (ToUpper(windowsPath[0]) != 'Z') {
            return {"", PathStatus::kFolderMissing};
        }
        windowsPath.remove_prefix(2);
        absolute = true;
    }

    HostPath host = {absolute ? "/" : "", PathStatus::kExists};
    const std::string text = Cp1252ToUtf8(windowsPath);
    // With a folder "game" on disk and no "save" in it, "Z:\Game\save\a.txt" gives "/game", then
    // "/game/save" as kNameMissing, then "/game/save/a.txt" as kFolderMissing. The "." and ".."
    // names stay in the path for the kernel to resolve.
    for (const std::string_view name : Split(text, kSeparators)) {
        std::string next = Join(host.path, name);
        if (host.status != PathStatus::kExists) {
            host.status = PathStatus::kFolderMissing;
        } else if (name != "." && name != ".." && !ExistsAsSpelt(next)) {
            if (const auto spelling = FindSpelling(host.path.empty() ? "." : host.path, name)) {
                next = Join(host.path, *spelling);
            } else {
                host.status = PathStatus::kNameMissing;
            }
        }
        host.path = std::move(next);
    }
    if (host.path.empty()) {
        host.path = ".";
    }
    return host;
}

std::string PathToHostString(std::string_view windowsPath) { return PathToHost(windowsPath).path; }

std::string PathFromHost(std::string_view hostPath) {
    const std::string path = ReplaceAll(Utf8ToCp1252(hostPath), "/", "\\");
    return path.starts_with('\\') ? "Z:" + path : path;
}

void PathRememberSpelling(std::string_view hostPath) {
    const std::lock_guard lock(dirCacheMutex);
    std::string folder = "/";
    for (const std::string_view name : Split(hostPath, "/")) {
        if (const std::string knownAs = Cp1252ToUtf8(Utf8ToCp1252(name)); knownAs != name) {
            rememberedSpellings[{folder, ToLower(knownAs)}] = name;
        }
        folder = Join(folder, name);
    }
}

std::string PathCanonical(std::string_view windowsPath) {
    std::string result = "Z:";
    std::string path(windowsPath);
    if (HasDrive(path)) {
        result[0] = ToUpper(path[0]);
        path.erase(0, 2);
    } else if (path.empty() || !IsSeparator(path[0])) {
        // The current directory comes with its own "Z:", which is already in the result.
        path = PlatformGetCurrentDirectory().erase(0, 2) + "\\" + path;
    }

    const size_t driveLength = result.size();
    for (const std::string_view name : Split(path, kSeparators)) {
        if (name == "..") {
            // Drops the last name, but stops at the drive: "Z:\a\..\..\b" gives "Z:\b".
            result.resize(result.size() > driveLength ? result.rfind('\\') : driveLength);
        } else if (name != ".") {
            result.append("\\").append(name);
        }
    }
    // A bare drive gets its root separator, and a trailing separator in the input is kept. The
    // size test comes first, so an empty path does not reach back().
    if (result.size() == driveLength || IsSeparator(path.back())) {
        result += '\\';
    }
    return result;
}

std::string_view PathStripTrailingSlashes(std::string_view path) {
    // Long enough to keep "Z:\" or a single "\".
    const size_t shortest = HasDrive(path) ? 3 : 1;
    while (path.size() > shortest && IsSeparator(path.back())) {
        path.remove_suffix(1);
    }
    return path;
}

std::string PlatformGetCurrentDirectory() {
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) != nullptr ? PathFromHost(buffer) : "";
}

bool PlatformSetCurrentDirectory(std::string_view windowsPath) {
    const HostPath host = PathToHost(windowsPath);
    return host.status == PathStatus::kExists && chdir(host.path.c_str()) == 0;
}

}  // namespace vantral
