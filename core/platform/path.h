// Windows paths over the host's file system. Drive Z: is the host's root and the only drive; names are
// Windows-1252 and ignore case.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantral {

enum class PathStatus {
    kExists,
    kNameMissing,    // Its folder exists.
    kFolderMissing,  // Or the drive is not Z:, and then the path is empty.
};

struct HostPath {
    std::string path;
    PathStatus status;
};

// Each name takes its spelling on disk, the exact one first. Missing names stay as they are written.
HostPath PathToHost(std::string_view windowsPath);
std::string PathToHostString(std::string_view windowsPath);

std::string PathFromHost(std::string_view hostPath);

// The Windows form has a question mark for each character that the code page lacks. After this call that of
// the given absolute path leads back to it all the same, so that Vantral runs in a folder of any name.
void PathRememberSpelling(std::string_view hostPath);

// The absolute form without "." and "..", worked out from the text alone.
std::string PathCanonical(std::string_view windowsPath);

// A root keeps its separator.
std::string_view PathStripTrailingSlashes(std::string_view path);

std::string PlatformGetCurrentDirectory();
bool PlatformSetCurrentDirectory(std::string_view windowsPath);

}  // namespace vantral
