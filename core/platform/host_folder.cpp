/*
 * Reads folders, file status and Windows attributes straight from host paths, for the code that
 * has already translated them. These functions report failure by an empty result and leave the
 * last error to their callers.
 */
#include "core/platform/host_folder.h"

#include <dirent.h>
#include <unistd.h>

#include "core/platform/file.h"

namespace vantral {

std::vector<std::string> ListHostFolder(const std::string& folder) {
    std::vector<std::string> names;
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(folder.c_str()), closedir);
    // A folder that cannot be opened gives an empty list. Names come unsorted, with "." and ".."
    // where the host reports them.
    while (const dirent* entry = listing ? readdir(listing.get()) : nullptr) {
        names.emplace_back(entry->d_name);
    }
    return names;
}

std::optional<struct stat> HostStatus(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? std::optional(status) : std::nullopt;
}

bool IsHostFolder(const std::string& path) {
    const std::optional<struct stat> status = HostStatus(path);
    return status && S_ISDIR(status->st_mode);
}

uint32_t WindowsAttributesOf(const std::string& path, const struct stat& status) {
    if (S_ISDIR(status.st_mode)) {
        return kFileAttributeDirectory;
    }
    // A writable file gives 0x20, another 0x21. access follows links, so a dangling link counts as
    // read-only.
    return kFileAttributeArchive | (access(path.c_str(), W_OK) == 0 ? 0 : kFileAttributeReadOnly);
}

}  // namespace vantral
