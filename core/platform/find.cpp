/*
 * Builds a folder listing in one go: the pattern is split into folder and last name, each host
 * name is converted to the game's code page and matched, and the matches are described and sorted.
 * Nothing stays open afterwards. The matching and ordering functions work on plain names and can
 * be used without a listing.
 */
#include "core/platform/find.h"

#include <algorithm>

#include "common/text.h"
#include "core/platform/clock.h"
#include "core/platform/code_page.h"
#include "core/platform/errors.h"
#include "core/platform/host_folder.h"
#include "core/platform/path.h"

namespace vantral {
namespace {

int SortRank(std::string_view name) {
    if (name == ".") {
        return 0;
    }
    return name == ".." ? 1 : 2;
}

// A dangling link is listed as itself.
std::optional<FindEntry> Describe(const std::string& hostPath, std::string name) {
    struct stat status {};
    // stat follows links, so lstat is reached only if that fails. If both fail, for instance
    // because the entry has just been deleted, it is left out.
    if (stat(hostPath.c_str(), &status) != 0 && lstat(hostPath.c_str(), &status) != 0) {
        return std::nullopt;
    }
    const bool isDirectory = S_ISDIR(status.st_mode);
    // The earlier of modification and status-change time stands in for a creation time, so a file
    // never appears to be created after its last write.
    return FindEntry{
        .name = std::move(name),
        .isDirectory = isDirectory,
        .size = isDirectory ? 0 : static_cast<uint64_t>(status.st_size),
        .attributes = WindowsAttributesOf(hostPath, status),
        .creationTime = std::min(FileTimeOf(status.st_mtim), FileTimeOf(status.st_ctim)),
        .lastAccessTime = FileTimeOf(status.st_atim),
        .lastWriteTime = FileTimeOf(status.st_mtim),
    };
}

}  // namespace

FindList PlatformFindFiles(std::string_view pattern) {
    const std::string folder = PathToHostString(FolderOf(pattern));
    if (!IsHostFolder(folder)) {
        return FailWith<FindList>(kErrorPathNotFound);
    }
    FindList list;
    for (const std::string& hostName : ListHostFolder(folder)) {
        // Used for matching and for the listing only. The conversion can lose characters, so the
        // path for Describe is built from hostName.
        std::string name = Utf8ToCp1252(hostName);
        // The root of a drive has no dot entries.
        if ((folder == "/" && (name == "." || name == "..")) || !WildcardMatch(FileNameOf(pattern), name)) {
            continue;
        }
        if (std::optional<FindEntry> entry = Describe(folder + "/" + hostName, std::move(name))) {
            list.push_back(std::move(*entry));
        }
    }
    if (list.empty()) {
        PlatformSetLastError(kErrorFileNotFound);
    }
    std::ranges::sort(list, DirEntryLess);
    return list;
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
    for (; !pattern.empty(); pattern.remove_prefix(1), name.remove_prefix(1)) {
        if (pattern[0] == '*') {
            // Tries every length the star could cover, from nothing to the whole rest of the name,
            // and matches the remaining pattern against what is left.
            for (size_t taken = 0; taken <= name.size(); ++taken) {
                if (WildcardMatch(pattern.substr(1), name.substr(taken))) {
                    return true;
                }
            }
            return false;
        }
        // "name.*" also matches a name without an extension.
        if (name.empty()) {
            // With "save.*" and "save", four steps leave ".*" and an empty name, which matches.
            return pattern == ".*";
        }
        if (pattern[0] != '?' && ToLower(pattern[0]) != ToLower(name[0])) {
            return false;
        }
    }
    return name.empty();
}

bool CompareNoCase(std::string_view a, std::string_view b) {
    // Compared as unsigned, because bytes from 0x80 up would be negative in a signed char and sort
    // before the ASCII letters.
    const auto upper = [](char c) { return static_cast<uint8_t>(ToUpper(c)); };
    return std::ranges::lexicographical_compare(a, b, {}, upper, upper);
}

bool DirEntryLess(const FindEntry& a, const FindEntry& b) {
    const int difference = SortRank(a.name) - SortRank(b.name);
    return difference != 0 ? difference < 0 : CompareNoCase(a.name, b.name);
}

}  // namespace vantral
