// Lists the files below a folder, for copying them and for deciding about them by the game's names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantral {

// A name on disk may hold a backslash, so it is never read back as a game-style path.
struct ListedEntry {
    std::string path;      // below the listed folder, spelled as on disk
    std::string gameName;  // the same in lower case and with backslashes
};

struct Listing {
    std::string root;  // the listed folder's host path, with its slash
    std::vector<ListedEntry> files;
    std::vector<ListedEntry> folders;
    std::vector<ListedEntry> unreadable;  // what is there but could not be looked into

    std::string HostPath(const ListedEntry& entry) const { return root + entry.path; }
};

// Depth first, each folder sorted without regard to case. Links are followed, but never into a folder
// that is already being listed. A folder that does not exist gives an empty listing.
Listing ListFilesRelative(std::string_view folder);

}  // namespace vantral
