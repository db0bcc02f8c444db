// Game-style paths: written with either separator and in any letter case, as the game names its
// files, and looked up on a host file system that minds both.
#pragma once

#include <string>
#include <string_view>

namespace vantral {

// The host path, spelled as on disk. Whatever does not exist yet is kept as given.
std::string ResolveGamePath(std::string_view path);

bool PathIsFolder(std::string_view path);
bool PathIsFile(std::string_view path);
bool HostPathIsFolder(const std::string& hostPath);

// The last component as the disk spells it; empty when the path does not exist.
std::string ActualFileName(std::string_view path);

// The path with exactly one '/' at its end.
std::string FolderWithSlash(std::string_view path);

// Expands a leading "~/" and removes "." and "..", by the text alone.
std::string AbsolutePath(std::string_view path);

// The form in which the steps of an install hand folders to each other.
std::string AbsoluteFolder(std::string_view path);

// Like AbsoluteFolder, with every symbolic link of the existing part followed.
std::string RealFolder(std::string_view path);
// The same for a host path: a component that does not exist as spelled is not looked for in other case.
std::string RealHostFolder(std::string_view path);

// The folder of the running program.
std::string ExeFolder();

}  // namespace vantral
