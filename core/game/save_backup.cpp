/*
 * Copies a save or plan aside before it is written over, under the same name with a suffix.
 * SaveBackup's constructor makes the copy and its destructor deletes it, so one that outlives its
 * run marks a write that did not end. RestoreInterruptedSaves renames such copies over the
 * originals, while DiscardSaveBackups deletes them.
 */
#include "core/game/save_backup.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "common/text.h"
#include "core/platform/file.h"
#include "core/platform/log.h"
#include "core/platform/path.h"
#include "core/platform/process.h"

namespace vantral {
namespace {

constexpr std::string_view kBackupSuffix = ".vantral-old";
constexpr const char* saveFolders[] = {"data\\save\\", "data\\plan\\", "mpack\\save\\", "mpack\\plan\\"};

bool IsInSaveFolder(std::string_view path) {
    const std::string canonical = PathCanonical(path);
    return std::ranges::any_of(
        saveFolders, [&](const char* folder) { return StartsWithNoCase(canonical, GameFolder() + folder); });
}

// As host paths. A backup that was itself cut short is among them, under a longer name.
std::vector<std::string> FindBackups() {
    // Gathered in full first, so that callers rename and delete only after the walk has ended.
    std::vector<std::string> backups;
    for (const char* folder : saveFolders) {
        const std::string root = PathToHostString(GameFolder() + folder);
        std::error_code error;
        // With an error code nothing is thrown for a folder that is missing or unreadable; its
        // walk ends and the next folder follows.
        for (std::filesystem::recursive_directory_iterator entry(root, error), end; !error && entry != end;
             entry.increment(error)) {
            if (Contains(entry->path().filename().native(), kBackupSuffix)) {
                backups.push_back(entry->path());
            }
        }
    }
    return backups;
}

}  // namespace

SaveBackup::SaveBackup(std::string_view path) {
    if (!IsInSaveFolder(path)) {
        return;
    }
    // Named as the file is spelt on disk. One that is there already belongs to another handle.
    const std::string backup = PathFromHost(PathToHostString(path)).append(kBackupSuffix);
    const std::optional<Bytes> content = PlatformFileExists(backup) ? std::nullopt : FileReadAll(path);
    // The path is kept only once the copy is written. Otherwise it stays empty, and the destructor
    // leaves another handle's backup alone.
    if (content && FileReplace(backup, *content)) {
        hostPath_ = PathToHostString(backup);
    }
}

SaveBackup::~SaveBackup() {
    if (!hostPath_.empty()) {
        std::remove(hostPath_.c_str());
    }
}

void RestoreInterruptedSaves() {
    for (const std::string& backup : FindBackups()) {
        // Cuts at the last suffix: "a.sav.vantral-old" gives "a.sav". Text after the suffix marks
        // an incomplete copy, which must not replace the original.
        const std::string original = backup.substr(0, backup.rfind(kBackupSuffix));
        if (!backup.ends_with(kBackupSuffix)) {
            std::remove(backup.c_str());
        } else if (std::rename(backup.c_str(), original.c_str()) == 0) {
            LogPrintf("saves: %s was left half written; its previous version is back", original.c_str());
        }
    }
}

void DiscardSaveBackups() {
    for (const std::string& backup : FindBackups()) {
        std::remove(backup.c_str());
    }
}

}  // namespace vantral
