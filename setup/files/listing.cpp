#include "setup/files/listing.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <tuple>
#include <utility>

#include "common/text.h"
#include "setup/files/paths.h"

namespace vantral {
namespace {

using FolderIdentity = std::pair<dev_t, ino_t>;

class Lister {
public:
    explicit Lister(Listing& listing) : listing_(listing) {}

    void ListFolder(const ListedEntry& folder, const struct stat& status) {
        ancestors_.emplace_back(status.st_dev, status.st_ino);
        for (const ListedEntry& entry : SortedEntries(folder)) {
            Add(entry);
        }
        ancestors_.pop_back();
    }

private:
    std::vector<ListedEntry> SortedEntries(const ListedEntry& folder) {
        const std::string prefix = folder.path.empty() ? "" : folder.path + '/';
        std::vector<ListedEntry> entries;
        std::error_code error;
        for (std::filesystem::directory_iterator entry(listing_.HostPath(folder), error), end;
             !error && entry != end; entry.increment(error)) {
            const std::string path = prefix + entry->path().filename().native();
            entries.push_back({path, ToLower(ReplaceAll(path, "/", "\\"))});
        }
        if (error) {
            listing_.unreadable.push_back(folder);
        }
        std::sort(entries.begin(), entries.end(), [](const ListedEntry& left, const ListedEntry& right) {
            return std::tie(left.gameName, left.path) < std::tie(right.gameName, right.path);
        });
        return entries;
    }

    void Add(const ListedEntry& entry) {
        struct stat status {};
        if (stat(listing_.HostPath(entry).c_str(), &status) != 0) {
            const bool isBrokenLink = errno == ENOENT || errno == ELOOP;
            if (!isBrokenLink) {
                listing_.unreadable.push_back(entry);
            }
        } else if (!S_ISDIR(status.st_mode)) {
            listing_.files.push_back(entry);
        } else if (std::ranges::count(ancestors_, FolderIdentity(status.st_dev, status.st_ino)) == 0) {
            listing_.folders.push_back(entry);
            ListFolder(entry, status);
        }
    }

    Listing& listing_;
    std::vector<FolderIdentity> ancestors_;
};

}  // namespace

Listing ListFilesRelative(std::string_view folder) {
    Listing listing;
    listing.root = FolderWithSlash(ResolveGamePath(folder));
    if (struct stat status{}; stat(listing.root.c_str(), &status) == 0) {
        Lister(listing).ListFolder({}, status);
    }
    return listing;
}

}  // namespace vantral
