// Places many new files below one folder, matching names without regard to case as ResolveGamePath
// does. It remembers what each folder holds: scanning the folder again for every new file would make
// a copy quadratic.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace vantral {

class OutputTree {
public:
    // Makes the root folder.
    explicit OutputTree(std::string_view root);

    // The host path at which to write a file, after making the folders on the way. `path` is relative
    // and has '/' between its components. A folder that cannot be made shows when the file is written.
    std::string PlaceFile(std::string_view path);

    void MakeFolder(const std::string& path) { PlaceFile(path + '/'); }

private:
    // From a name, exact or in lower case, to its spelling on disk.
    using Spellings = std::unordered_map<std::string, std::string>;

    Spellings& EnterFolder(const std::string& hostFolder);

    std::string root_;
    std::unordered_map<std::string, Spellings> folders_;
};

}  // namespace vantral
