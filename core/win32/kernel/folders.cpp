/*
 * Serves the calls that reach files and folders by name. Names to be read go through
 * ResolveReadPath, and changes go through the overlay, which picks where they land or carries them
 * out itself. A search is done in full by FindFirstFileA and its list kept behind a handle, so
 * FindNextFileA only steps through that list and does not see later changes on disk. A second
 * version of FindFirstFileA, registered under a key of its own, adds a fallback for the voice
 * codec.
 */
#include "core/win32/kernel/folders.h"

#include <cstddef>
#include <optional>
#include <string>

#include "common/text.h"
#include "core/game/api_table.h"
#include "core/game/overlay.h"
#include "core/game/save_backup.h"
#include "core/platform/errors.h"
#include "core/platform/file.h"
#include "core/platform/log.h"
#include "core/platform/path.h"
#include "core/platform/process.h"
#include "core/win32/handle_table.h"
#include "core/win32/kernel/conventions.h"

namespace vantral {
namespace {

constexpr uint32_t kFileAttributeNormal = 0x80;

// Windows' WIN32_FIND_DATAA.
struct FindData {
    uint32_t attributes;
    uint64_t creationTime;
    uint64_t lastAccessTime;
    uint64_t lastWriteTime;
    uint32_t sizeHigh;
    uint32_t sizeLow;
    uint32_t reserved[2];
    char name[260];
    char alternateName[14];
    // Spelled out so that the size is 320 on each compiler: the names end at 44 + 260 + 14 = 318.
    char padding[2];
};
// Windows stores each time as two 32-bit halves, so they may start at offset 4. A compiler that
// aligns uint64_t to 8 would move them, and the game would read the wrong fields; the build stops
// instead.
static_assert(offsetof(FindData, creationTime) == 4 && offsetof(FindData, name) == 44);
static_assert(sizeof(FindData) == 320);

struct FindListing {
    FindList entries;
    // The entry that the next FindNextFileA gives out. Equal to the number of entries once the
    // search is used up.
    size_t next = 0;
};

HandleTable<FindListing> findListings;

void FillFindDataA(const FindEntry& entry, FindData& data) {
    const uint32_t plainAttributes = entry.isDirectory ? kFileAttributeDirectory : kFileAttributeNormal;
    // Clears what an earlier search left in the game's structure. The reserved fields and the
    // alternate name are not filled in afterwards, so they stay zero.
    data = {};
    // Entries that come without attributes get plausible ones, told apart only by being a folder
    // or not.
    data.attributes = entry.attributes != 0 ? entry.attributes : plainAttributes;
    data.creationTime = entry.creationTime;
    data.lastAccessTime = entry.lastAccessTime;
    data.lastWriteTime = entry.lastWriteTime;
    data.sizeHigh = static_cast<uint32_t>(entry.size >> 32);
    data.sizeLow = static_cast<uint32_t>(entry.size);
    CopyTextCut(entry.name, data.name, sizeof data.name);
}

HANDLE GAME_API FindFirstFileA(const char* pattern, FindData* data) {
    if (pattern == nullptr || data == nullptr) {
        return FailWith(kErrorInvalidParameter, InvalidHandle());
    }
    FindList entries = OverlayFindFiles(pattern);
    if (entries.empty()) {
        return InvalidHandle();
    }
    // Has to come before the next line, which moves the list away.
    FillFindDataA(entries.front(), *data);
    // Starts at 1 because entry 0 has just been given out. With three matches, two calls of
    // FindNextFileA succeed and the third reports that there are no more files.
    return findListings.Add(std::make_shared<FindListing>(FindListing{std::move(entries), 1}));
}

BOOL GAME_API FindNextFileA(HANDLE handle, FindData* data) {
    const auto listing = findListings.Find(handle);
    if (!listing) {
        return FailWith(kErrorInvalidHandle);
    }
    // The game's structure is not touched at the end, and the handle stays open until FindClose.
    if (listing->next >= listing->entries.size()) {
        return FailWith(kErrorNoMoreFiles);
    }
    FillFindDataA(listing->entries[listing->next++], *data);
    return true;
}

BOOL GAME_API FindClose(HANDLE handle) {
    return findListings.Remove(handle) || FailWith(kErrorInvalidHandle);
}

bool IsPlugInSearch(std::string_view pattern) {
    const std::string_view folder = FolderOf(pattern);
    // The folder comes with its closing separator, which is cut off for the comparison:
    // "C:\WINDOWS\*.vxp" matches a Windows folder of "C:\Windows". The test for an empty folder
    // must come first, since size() - 1 would wrap around.
    return !folder.empty() && EqualsNoCase(FileNameOf(pattern), "*.VXP") &&
           EqualsNoCase(folder.substr(0, folder.size() - 1), PlatformGetWindowsDirectory());
}

// The voice codec looks for its plug-ins in the Windows folder and then in the system folder, but the setup
// puts them beside the game.
HANDLE GAME_API LibFindFirstFileA(const char* pattern, FindData* data) {
    HANDLE found = FindFirstFileA(pattern, data);
    // The plain result stands if it found something, if this is not the plug-in search, or if the
    // system folder has a plug-in, which the codec's next search will find. The null test must
    // precede IsPlugInSearch, which makes a string_view of the pattern.
    if (found != InvalidHandle() || pattern == nullptr || !IsPlugInSearch(pattern) ||
        !PlatformFindFiles(PlatformGetSystemDirectory() + "\\*.VXP").empty()) {
        return found;
    }
    found = FindFirstFileA((GameFolder() + "*.VXP").c_str(), data);
    if (found != InvalidHandle()) {
        // The data pointer cannot be null here, because FindFirstFileA fails on a null one.
        LogPrintf("libraries: the voice codec's plug-in comes from the game's folder (%s)", data->name);
    }
    return found;
}

uint32_t GAME_API GetFileAttributesA(const char* name) {
    // Asks about the same resolved path that CreateFileA would read.
    return name != nullptr ? PlatformGetFileAttributes(ResolveReadPath(name)) : kInvalidFileAttributes;
}

BOOL GAME_API DeleteFileA(const char* name) {
    return name != nullptr ? OverlayDeleteFile(name) : FailWith(kErrorInvalidParameter);
}

BOOL GAME_API CreateDirectoryA(const char* name, void* /*security*/) {
    return name != nullptr ? OverlayCreateDirectory(name) : FailWith(kErrorInvalidParameter);
}

BOOL GAME_API RemoveDirectoryA(const char* name) {
    if (name == nullptr) {
        return FailWith(kErrorInvalidParameter);
    }
    const std::optional<std::string> path = OverlayWritePath(name, false);
    // Without a write path nothing is removed and the call fails.
    return path && PlatformRemoveDirectory(*path);
}

BOOL GAME_API CopyFileA(const char* source, const char* target, BOOL failIfExists) {
    if (source == nullptr || target == nullptr) {
        return FailWith(kErrorInvalidParameter);
    }
    const std::optional<std::string> path = OverlayWritePath(target, false);
    // Made before the copy can replace the target, and given a name so that it lives until the
    // function returns, after the copy.
    const SaveBackup backup = path ? SaveBackup(*path) : SaveBackup();
    return path && PlatformCopyFile(ResolveReadPath(source), *path, failIfExists != 0);
}

uint32_t GAME_API GetFullPathNameA(const char* name, uint32_t size, char* buffer, char** filePart) {
    if (name == nullptr) {
        return FailWith(kErrorInvalidParameter, 0U);
    }
    const std::string path = PathCanonical(name);
    const uint32_t length = CopyTextOrAskForRoom(path, buffer, size);
    // The path is in the buffer only if the returned length is the path's own, so the file part is
    // set only then. For "C:\Game\a.txt" it points 8 characters in, past the folder and its
    // separator. A path that ends in a separator has no file part and gives null.
    if (length == path.size()) {
        StoreIfAsked(filePart, FileNameOf(path).empty() ? nullptr : buffer + FolderOf(path).size());
    }
    return length;
}

// Takes the size before the buffer, the other way round from the two functions below, as Windows
// does.
uint32_t GAME_API GetCurrentDirectoryA(uint32_t size, char* buffer) {
    return CopyTextOrAskForRoom(PlatformGetCurrentDirectory(), buffer, size);
}

uint32_t GAME_API GetWindowsDirectoryA(char* buffer, uint32_t size) {
    return CopyTextOrAskForRoom(PlatformGetWindowsDirectory(), buffer, size);
}

uint32_t GAME_API GetSystemDirectoryA(char* buffer, uint32_t size) {
    return CopyTextOrAskForRoom(PlatformGetSystemDirectory(), buffer, size);
}

BOOL GAME_API GetVolumeInformationA(const char* root, char* name, uint32_t nameSize, uint32_t* serialNumber,
                                    uint32_t* maximumComponentLength, uint32_t* flags, char* fileSystemName,
                                    uint32_t fileSystemNameSize) {
    const std::optional<VolumeInformation> volume = PlatformGetVolumeInformation(root);
    if (!volume) {
        // None of the game's variables are written on failure.
        return false;
    }
    CopyTextCut(volume->name, name, nameSize);
    StoreIfAsked(serialNumber, volume->serialNumber);
    StoreIfAsked(maximumComponentLength, volume->maximumComponentLength);
    StoreIfAsked(flags, volume->flags);
    CopyTextCut(volume->fileSystemName, fileSystemName, fileSystemNameSize);
    return true;
}

}  // namespace

void RegisterFolderApis() {
    RegisterApis(kKernel32, {
                                {"FindFirstFileA", FindFirstFileA},
                                {"FindNextFileA", FindNextFileA},
                                {"FindClose", FindClose},
                                {"GetFileAttributesA", GetFileAttributesA},
                                {"DeleteFileA", DeleteFileA},
                                {"CreateDirectoryA", CreateDirectoryA},
                                {"RemoveDirectoryA", RemoveDirectoryA},
                                {"CopyFileA", CopyFileA},
                                {"GetFullPathNameA", GetFullPathNameA},
                                {"GetCurrentDirectoryA", GetCurrentDirectoryA},
                                {"GetWindowsDirectoryA", GetWindowsDirectoryA},
                                {"GetSystemDirectoryA", GetSystemDirectoryA},
                                {"GetVolumeInformationA", GetVolumeInformationA},
                            });
    // Only callers bound through this key get the plug-in fallback. The entry in the table above
    // stays the plain search.
    RegisterApi("lib:KERNEL32.dll", "FindFirstFileA", LibFindFirstFileA);
}

}  // namespace vantral
