// FindFirstFile's listings: sorted snapshots of a folder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantral {

struct FindEntry {
    std::string name;
    bool isDirectory = false;
    uint64_t size = 0;
    uint32_t attributes = 0;
    uint64_t creationTime = 0;
    uint64_t lastAccessTime = 0;
    uint64_t lastWriteTime = 0;
};

using FindList = std::vector<FindEntry>;

// Everything that matches the pattern's last name, "." and ".." included. Empty on failure.
FindList PlatformFindFiles(std::string_view pattern);

bool WildcardMatch(std::string_view pattern, std::string_view name);

// Whether the first name sorts before the second, by their upper-case bytes.
bool CompareNoCase(std::string_view a, std::string_view b);

// The order of a listing: ".", "..", then the names.
bool DirEntryLess(const FindEntry& a, const FindEntry& b);

}  // namespace vantral
