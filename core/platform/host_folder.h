// What the path, file and find functions all ask of the host's file system. Paths here are the host's.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantral {

// In directory order, with "." and "..". Empty when the folder cannot be read.
std::vector<std::string> ListHostFolder(const std::string& folder);

// Follows links.
std::optional<struct stat> HostStatus(const std::string& path);
bool IsHostFolder(const std::string& path);

uint32_t WindowsAttributesOf(const std::string& path, const struct stat& status);

}  // namespace vantral
