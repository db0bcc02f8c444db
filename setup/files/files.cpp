#include "setup/files/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "common/descriptor.h"
#include "setup/files/paths.h"

namespace vantral {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kExecutableMode = 0755;

// Opening a named pipe would otherwise wait for a writer for ever.
constexpr int kReadFlags = O_RDONLY | O_NONBLOCK;
constexpr int kWriteFlags = O_WRONLY | O_CREAT | O_TRUNC;

// One name for a whole folder, so that the next install takes over what a killed one left.
constexpr const char* kPartialName = "Vantral setup - copying";

bool WriteCopy(const Descriptor& input, const struct stat& original, const std::string& path) {
    Descriptor output = Descriptor::Open(path.c_str(), kWriteFlags);
    if (!output || !input.CopyTo(output)) {
        return false;
    }
    const std::array times = {original.st_atim, original.st_mtim};
    futimens(output.Number(), times.data());
    return output.Close();
}

}  // namespace

std::optional<Bytes> ReadWholeFile(std::string_view path) { return ReadWholeHostFile(ResolveGamePath(path)); }

std::optional<Bytes> ReadWholeHostFile(const std::string& hostPath) {
    return Descriptor::Open(hostPath.c_str(), kReadFlags).ReadToEnd();
}

bool WriteWholeFile(std::string_view path, ByteSpan bytes) {
    Descriptor file = Descriptor::Open(ResolveGamePath(path).c_str(), kWriteFlags);
    return file.Write(bytes) && file.Close();
}

bool CopyFileKeepTime(std::string_view source, std::string_view destination) {
    return CopyHostFileKeepTime(ResolveGamePath(source), ResolveGamePath(destination));
}

bool CopyHostFileKeepTime(const std::string& source, const std::string& destination) {
    const Descriptor input = Descriptor::Open(source.c_str(), kReadFlags);
    struct stat original {};
    if (fstat(input.Number(), &original) != 0 || !S_ISREG(original.st_mode)) {
        return false;
    }
    // Through a linked folder the destination can be the player's original itself.
    if (struct stat old{}; lstat(destination.c_str(), &old) == 0 && old.st_dev == original.st_dev &&
                           old.st_ino == original.st_ino && old.st_nlink == 1) {
        return true;
    }
    const std::string partial = fs::path(destination).replace_filename(kPartialName);
    if (WriteCopy(input, original, partial) && std::rename(partial.c_str(), destination.c_str()) == 0) {
        return true;
    }
    unlink(partial.c_str());
    return false;
}

bool MakeExecutable(std::string_view path) {
    return chmod(ResolveGamePath(path).c_str(), kExecutableMode) == 0;
}

bool UnlinkPath(std::string_view path) { return unlink(ResolveGamePath(path).c_str()) == 0; }

bool RenamePath(std::string_view from, std::string_view to) {
    return std::rename(ResolveGamePath(from).c_str(), ResolveGamePath(to).c_str()) == 0;
}

bool MakeFolders(std::string_view path) { return MakeHostFolders(ResolveGamePath(AbsolutePath(path))); }

bool MakeHostFolders(const std::string& hostPath) {
    fs::path folder;
    for (const fs::path& component : fs::path(hostPath)) {
        folder /= component;
        mkdir(folder.c_str(), kFolderMode);
    }
    return HostPathIsFolder(folder.native());
}

void RemoveTree(std::string_view folder) {
    // With a slash at its end, the name of a link would stand for the link's target.
    const fs::path root = fs::path(FolderWithSlash(ResolveGamePath(folder))).parent_path();
    std::error_code error;
    if (!folder.empty() && fs::is_directory(root, error)) {
        fs::remove_all(root, error);
    }
}

WorkFolder::WorkFolder(std::string path) : path_(std::move(path)) {
    RemoveTree(path_);
    created_ = MakeFolders(path_);
}

WorkFolder::~WorkFolder() { RemoveTree(path_); }

}  // namespace vantral
