// The setup's file operations. Paths are game-style (see paths.h) unless a name says "host".
// Nothing here logs or throws: a failure is the result.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/byte_reader.h"

namespace vantral {

constexpr unsigned kFolderMode = 0755;

std::optional<Bytes> ReadWholeFile(std::string_view path);
std::optional<Bytes> ReadWholeHostFile(const std::string& hostPath);

bool WriteWholeFile(std::string_view path, ByteSpan bytes);

// A file already at the destination is replaced, not overwritten, so it may be read-only or in use.
// It stays until the copy is whole: neither a full disk nor a kill costs the player a save.
bool CopyFileKeepTime(std::string_view source, std::string_view destination);
bool CopyHostFileKeepTime(const std::string& source, const std::string& destination);

bool MakeExecutable(std::string_view path);
bool UnlinkPath(std::string_view path);
bool RenamePath(std::string_view from, std::string_view to);

// Makes the folder and its missing parents; true when it is a folder afterwards.
bool MakeFolders(std::string_view path);
// The same for a host path, made as spelled even beside a folder whose name differs only in case.
bool MakeHostFolders(const std::string& hostPath);

// Follows no symbolic link, so nothing outside the folder is touched.
void RemoveTree(std::string_view folder);

// A folder that starts empty and is gone, with all it holds, at the end of the scope.
class WorkFolder {
public:
    explicit WorkFolder(std::string path);
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    bool Created() const { return created_; }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    bool created_ = false;
};

}  // namespace vantral
