#include "core/game/overlay.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <set>

#include "common/text.h"
#include "core/platform/errors.h"
#include "core/platform/file.h"
#include "core/platform/log.h"
#include "core/platform/path.h"
#include "core/platform/process.h"
#include "core/platform/settings.h"

namespace vantral {
namespace {

constexpr int kModsLogged = 20;

// Both end in a backslash, and are empty when the game is Rainbow Six.
std::string dataRoot;
std::string missionPackRoot;

// Files of the data folder that the game has deleted. One that it writes again stays in the set: the mission
// pack's file is found first, and if the write fails the deleted file must not come back.
class DeletedFiles {
public:
    // False when it was deleted already.
    bool Add(std::string_view path) {
        const std::lock_guard lock(mutex_);
        return keys_.insert(KeyOf(path)).second;
    }

    bool Contains(std::string_view path) {
        const std::lock_guard lock(mutex_);
        return keys_.contains(KeyOf(path));
    }

private:
    static std::string KeyOf(std::string_view path) { return ToLower(PathCanonical(path)); }

    std::mutex mutex_;
    std::set<std::string> keys_;
};

DeletedFiles deletedFiles;

// The mission pack's counterpart of a path in the data folder. Nothing for any other path.
std::optional<std::string> MissionPackPathOf(std::string_view path) {
    if (dataRoot.empty()) {
        return std::nullopt;
    }
    const std::string canonical = PathCanonical(path);
    if (StartsWithNoCase(canonical, dataRoot)) {
        return missionPackRoot + canonical.substr(dataRoot.size());
    }
    if (EqualsNoCase(canonical + '\\', dataRoot)) {
        return missionPackRoot;
    }
    return std::nullopt;
}

std::string MissionPackReadPath(std::string_view path) {
    const std::optional<std::string> packPath = MissionPackPathOf(path);
    if (packPath && (PlatformFileExists(*packPath) || deletedFiles.Contains(path))) {
        return *packPath;
    }
    return std::string(path);
}

// Where a mod would lie. Each game has one mods folder for both roots, and saved games take no mods.
std::optional<std::string> ModPathOf(std::string_view path) {
    const std::string canonical = PathCanonical(path);
    const std::string gameFolder = GameFolder();
    for (const char* rootName : {"mpack\\", "data\\"}) {
        const std::string root = gameFolder + rootName;
        if (!StartsWithNoCase(canonical, root)) {
            continue;
        }
        const std::string relative = canonical.substr(root.size());
        if (relative.empty() || StartsWithNoCase(relative, "save\\")) {
            return std::nullopt;
        }
        const std::string modsRoot = gameFolder + (dataRoot.empty() ? "mods\\data\\" : "mods\\mpack\\");
        return modsRoot + relative;
    }
    return std::nullopt;
}

// A folder that cannot be made shows when the caller opens the path.
void MakeOverlayDirs(std::string_view packPath) {
    const std::string_view path = PathStripTrailingSlashes(packPath);
    size_t end = missionPackRoot.size() - 1;
    while (end != std::string_view::npos) {
        PlatformCreateDirectory(path.substr(0, end));
        end = path.find('\\', end + 1);
    }
}

// The copy gets its name only when it is whole, since from then on it hides the original.
bool CopyIntoMissionPack(std::string_view path, const std::string& packPath) {
    static std::mutex copyMutex;
    const std::lock_guard lock(copyMutex);
    if (PlatformFileExists(packPath) || !PlatformIsFile(path) || deletedFiles.Contains(path)) {
        return true;
    }
    const std::string partial = packPath + ".vantral-new";
    const bool copied = PlatformCopyFile(path, partial, false);
    const std::string hostPartial = PathToHostString(partial);
    if (copied && std::rename(hostPartial.c_str(), PathToHostString(packPath).c_str()) == 0) {
        return true;
    }
    const uint32_t error = copied ? ErrnoToWinError(errno) : PlatformGetLastError();
    std::remove(hostPartial.c_str());
    return FailWith(error);
}

// The data folder's names come first, each with the mission pack's entry if there is one, and then the names
// that only the mission pack has.
FindList MergeListings(std::string_view pattern, std::string_view packPattern) {
    const std::string folder(FolderOf(pattern));
    FindList packOnly = PlatformFindFiles(packPattern);
    FindList merged;
    for (const FindEntry& entry : PlatformFindFiles(pattern)) {
        const auto replacement = std::find_if(packOnly.begin(), packOnly.end(), [&](const FindEntry& other) {
            return EqualsNoCase(other.name, entry.name);
        });
        if (replacement != packOnly.end()) {
            merged.push_back(*replacement);
            packOnly.erase(replacement);
        } else if (!deletedFiles.Contains(folder + entry.name)) {
            merged.push_back(entry);
        }
    }
    merged.insert(merged.end(), packOnly.begin(), packOnly.end());
    return merged;
}

}  // namespace

void InitMissionPack(std::string_view gameFolder) {
    std::string folder(gameFolder);
    if (!folder.ends_with('\\')) {
        folder += '\\';
    }
    dataRoot = folder + "data\\";
    missionPackRoot = folder + "mpack\\";
    LogPrintf("mission pack: Eagle Watch, its files in %s over %sdata", missionPackRoot.c_str(),
              folder.c_str());
}

std::string ResolveReadPath(std::string_view path) {
    std::string original = MissionPackReadPath(path);
    const std::optional<std::string> mod = settings.useAlternativeAssets ? ModPathOf(path) : std::nullopt;
    if (!mod || !PlatformFileExists(*mod)) {
        return original;
    }
    static std::atomic<uint32_t> modsLogCount;
    if (modsLogCount++ < kModsLogged) {
        LogPrintf("mods: %s", mod->c_str());
    }
    if (EndsWithNoCase(*mod, ".rsb")) {
        modListener->PictureReplaced(*mod, original);
    }
    return *mod;
}

std::optional<std::string> OverlayWritePath(std::string_view path, bool copyFirst) {
    std::optional<std::string> packPath = MissionPackPathOf(path);
    if (!packPath) {
        return std::string(path);
    }
    MakeOverlayDirs(*packPath);
    if (copyFirst && !CopyIntoMissionPack(path, *packPath)) {
        return std::nullopt;
    }
    if (settings.logLevel > 1) {
        LogPrintf("mission pack: write %s -> %s", std::string(path).c_str(), packPath->c_str());
    }
    return packPath;
}

bool OverlayCreateDirectory(std::string_view path) {
    const std::optional<std::string> packPath = MissionPackPathOf(path);
    if (!packPath) {
        return PlatformCreateDirectory(path);
    }
    MakeOverlayDirs(*packPath);
    return PlatformCreateDirectory(*packPath);
}

bool OverlayDeleteFile(std::string_view path) {
    const std::optional<std::string> packPath = MissionPackPathOf(path);
    if (!packPath) {
        return PlatformDeleteFile(path);
    }
    const bool inPack = PlatformFileExists(*packPath);
    if (inPack && !PlatformDeleteFile(*packPath)) {
        return false;
    }
    const bool hidden = PlatformIsFile(path) && deletedFiles.Add(path);
    return inPack || hidden || FailWith(PlatformIsFolder(path) ? kErrorAccessDenied : kErrorFileNotFound);
}

FindList OverlayFindFiles(std::string_view pattern) {
    const std::optional<std::string> packPattern = MissionPackPathOf(pattern);
    if (!packPattern) {
        return PlatformFindFiles(pattern);
    }
    FindList merged = MergeListings(pattern, *packPattern);
    if (settings.logLevel > 1) {
        std::string names;
        for (const FindEntry& entry : merged) {
            names += entry.name + ' ';
        }
        LogPrintf("mission pack: list %s: %s", std::string(pattern).c_str(), names.c_str());
    }
    if (merged.empty()) {
        PlatformSetLastError(kErrorFileNotFound);
    }
    return merged;
}

}  // namespace vantral
