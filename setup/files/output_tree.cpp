#include "setup/files/output_tree.h"

#include <sys/stat.h>

#include <filesystem>

#include "common/text.h"
#include "setup/files/files.h"
#include "setup/files/paths.h"

namespace vantral {

OutputTree::OutputTree(std::string_view root) : root_(FolderWithSlash(ResolveGamePath(root))) {
    MakeFolders(root_);
}

std::string OutputTree::PlaceFile(std::string_view path) {
    std::string hostPath = root_;
    while (true) {
        Spellings& spellings = EnterFolder(hostPath);
        const size_t slash = path.find('/');
        if (const std::string name(path.substr(0, slash)); !name.empty()) {
            hostPath += spellings.contains(name) ? spellings[name]
                                                 : spellings.try_emplace(ToLower(name), name).first->second;
        }
        if (slash == std::string_view::npos) {
            return hostPath;
        }
        hostPath = hostPath.ends_with('/') ? hostPath : hostPath + '/';
        path.remove_prefix(slash + 1);
    }
}

OutputTree::Spellings& OutputTree::EnterFolder(const std::string& hostFolder) {
    const auto [folder, isNew] = folders_.try_emplace(hostFolder);
    Spellings& spellings = folder->second;
    if (isNew && mkdir(hostFolder.c_str(), kFolderMode) != 0) {
        std::error_code error;
        for (std::filesystem::directory_iterator entry(hostFolder, error), end; !error && entry != end;
             entry.increment(error)) {
            const std::string name = entry->path().filename();
            spellings[name] = name;
            spellings.try_emplace(ToLower(name), name);
        }
    }
    return spellings;
}

}  // namespace vantral
