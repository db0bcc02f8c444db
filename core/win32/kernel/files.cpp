/*
 * Backs the game's kernel32 file handles with two tables: files open on disk, and short texts that
 * were rewritten in memory. CreateFileA turns Windows' numbers into the platform's values, lets
 * the overlay choose the path, and puts the result in one table or the other. Reading, seeking and
 * asking for the size look for the handle among the disk files first and then among the memory
 * texts. Writing, flushing and cutting look only among the disk files, so on a rewritten text they
 * fail as they would on an unknown handle.
 */
#include "core/win32/kernel/files.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "common/text.h"
#include "core/game/api_table.h"
#include "core/game/constants_txt.h"
#include "core/game/overlay.h"
#include "core/game/save_backup.h"
#include "core/platform/errors.h"
#include "core/platform/file.h"
#include "core/platform/wait.h"
#include "core/win32/handle_table.h"
#include "core/win32/kernel/conventions.h"
#include "core/win32/kernel/listeners.h"

namespace vantral {
namespace {

constexpr uint32_t kGenericRead = 0x80000000;
constexpr uint32_t kGenericWrite = 0x40000000;
constexpr uint32_t kGenericAll = 0x10000000;
constexpr uint32_t kFileReadData = 0x1;
constexpr uint32_t kFileWriteData = 0x2;
constexpr uint32_t kFileAppendData = 0x4;
constexpr uint32_t kAnyReadAccess = kGenericRead | kGenericAll | kFileReadData;
// One bit of a mask is enough to count. The generic "all" bit is in both masks, so alone it asks
// for reading and writing.
constexpr uint32_t kAnyWriteAccess = kGenericWrite | kGenericAll | kFileWriteData | kFileAppendData;

constexpr uint32_t kFileBegin = 0;
constexpr uint32_t kFileCurrent = 1;
constexpr uint32_t kFileTypeUnknown = 0;
constexpr uint32_t kFileTypeDisk = 1;
constexpr uint32_t kInvalidOffset = 0xFFFFFFFF;

// In bytes. A larger file is never loaded to be rewritten; the game gets an ordinary disk handle
// for it.
constexpr uint32_t kLongestRewrittenText = 4096;

// Windows numbers them from 1.
constexpr FileDisposition dispositionTable[] = {
    FileDisposition::kCreateNew,  FileDisposition::kCreateAlways,     FileDisposition::kOpenExisting,
    FileDisposition::kOpenAlways, FileDisposition::kTruncateExisting,
};

// A training text rewritten to name the player's controls. It cannot be written to.
struct MemoryFile {
    std::string content;
    // May lie beyond the end after a seek. Read then gives no bytes.
    uint32_t position = 0;

    // The check comes first because std::string::copy throws when the position is past the end.
    // The copy itself is cut to what is left: with 10 bytes of content, position 8 and size 4, it
    // gives 2 bytes and moves to 10, and the next call gives 0.
    uint32_t Read(void* buffer, uint32_t size) {
        if (position >= content.size()) {
            return 0;
        }
        const uint32_t count = content.copy(static_cast<char*>(buffer), size, position);
        position += count;
        return count;
    }

    // A distance of -10 from the end of 100 bytes gives 90. A result before the beginning is
    // refused and leaves the position as it was.
    std::optional<uint64_t> Seek(int64_t distance, SeekOrigin origin) {
        if (origin != SeekOrigin::kBegin) {
            distance += origin == SeekOrigin::kCurrent ? position : content.size();
        }
        if (distance < 0) {
            return std::nullopt;
        }
        position = static_cast<uint32_t>(distance);
        return position;
    }
};

// The backup belongs to the open file and lives as long as it does. As a member of the derived
// type it is destroyed before the PlatformFile part.
struct DiskFile : PlatformFile {
    SaveBackup backup;
};

// The same handle value is looked up in both tables, so the two must never give out equal handles.
HandleTable<DiskFile> diskFiles;
HandleTable<MemoryFile> memoryFiles;

// 0xC0000000 has both generic bits and gives kReadWrite, and 0x4 alone gives kWrite. A request
// with none of the known bits gives kNone, which is still passed on to the open.
FileAccess AccessOf(uint32_t desiredAccess) {
    const bool read = (desiredAccess & kAnyReadAccess) != 0;
    if ((desiredAccess & kAnyWriteAccess) != 0) {
        return read ? FileAccess::kReadWrite : FileAccess::kWrite;
    }
    return read ? FileAccess::kRead : FileAccess::kNone;
}

// The game looks for Constants.txt beside its program, but some copies of it have the file in "Data".
std::string SubstituteForConstants(std::string_view path, uint32_t desiredAccess) {
    // Without a separator find_last_of gives npos, and npos + 1 is 0, so the whole path is taken
    // as the name.
    const std::string_view name = path.substr(path.find_last_of("\\/:") + 1);
    const bool wanted = (desiredAccess & kGenericWrite) == 0 && EqualsNoCase(name, "Constants.txt");
    // An empty result means that the game's own path stands, either because the file is there or
    // because another one is wanted.
    return wanted && !PlatformFileExists(path) ? ConstantsTxtPath() : std::string();
}

// Empty when the game is to read the file itself.
std::string RewrittenText(const std::string& path) {
    // The tests go from cheap to dear: the name, then the size, and only then the content.
    if (!EndsWithNoCase(path, ".txt")) {
        return {};
    }
    const std::optional<FileSizeAndTime> facts = PlatformGetFileSizeAndTime(path);
    if (!facts || facts->size == 0 || facts->size > kLongestRewrittenText) {
        return {};
    }
    const std::optional<Bytes> content = FileReadAll(path);
    // A file that cannot be read also gives an empty text, so the caller goes on to open it from
    // disk.
    return content ? textFileListener->RewriteText(path, AsText(*content)) : std::string();
}

HANDLE OpenDiskFile(std::string_view path, FileAccess access, FileDisposition disposition) {
    const bool empties =
        disposition == FileDisposition::kCreateAlways || disposition == FileDisposition::kTruncateExisting;
    // Must come before the open, because both of these dispositions empty an existing file as they
    // open it. The others leave old contents alone and get a backup object without a path.
    SaveBackup backup = empties ? SaveBackup(path) : SaveBackup();
    const std::unique_ptr<PlatformFile> file = PlatformOpenFile(path, access, disposition);
    return file ? diskFiles.Add(std::make_shared<DiskFile>(DiskFile{std::move(*file), std::move(backup)}))
                : InvalidHandle();
}

HANDLE OpenGameFile(std::string_view name, uint32_t desiredAccess, FileDisposition disposition) {
    const FileAccess access = AccessOf(desiredAccess);
    const bool keepsContents =
        disposition == FileDisposition::kOpenExisting || disposition == FileDisposition::kOpenAlways;
    // Only an open that can neither change nor empty a file may use the read path. The mask is
    // tested rather than the access, so a request for no access at all counts as reading too.
    if (keepsContents && (desiredAccess & kAnyWriteAccess) == 0) {
        const std::string path = ResolveReadPath(name);
        if (std::string text = RewrittenText(path); !text.empty()) {
            // No file is opened on this path, so the last error is cleared by hand.
            PlatformSetLastError(kErrorSuccess);
            return memoryFiles.Add(std::make_shared<MemoryFile>(MemoryFile{std::move(text)}));
        }
        // Making a missing file is a write, even for a reader.
        if (disposition == FileDisposition::kOpenExisting || PlatformFileExists(path)) {
            return OpenDiskFile(path, access, disposition);
        }
    }
    // Reached by writers, by the dispositions that create or empty, and by a reader whose
    // kOpenAlways found no file. Without a write path the open fails.
    const std::optional<std::string> path = OverlayWritePath(name, keepsContents);
    return path ? OpenDiskFile(*path, access, disposition) : InvalidHandle();
}

HANDLE GAME_API CreateFileA(const char* name, uint32_t desiredAccess, uint32_t /*share*/, void* /*security*/,
                            uint32_t disposition, uint32_t /*flags*/, HANDLE /*templateFile*/) {
    if (name == nullptr) {
        return FailWith(kErrorInvalidParameter, InvalidHandle());
    }
    // Comes before the disposition is looked at and always opens an existing file, so the copy
    // that was found cannot be emptied or created by this call.
    if (const std::string constants = SubstituteForConstants(name, desiredAccess); !constants.empty()) {
        return OpenGameFile(constants, desiredAccess, FileDisposition::kOpenExisting);
    }
    // Keeps the index inside the table: 3 picks entry 2, kOpenExisting, while 0 and 6 are refused.
    if (disposition < 1 || disposition > std::size(dispositionTable)) {
        return FailWith(kErrorInvalidParameter, InvalidHandle());
    }
    return OpenGameFile(name, desiredAccess, dispositionTable[disposition - 1]);
}

BOOL GAME_API ReadFile(HANDLE handle, void* buffer, uint32_t size, uint32_t* bytesRead,
                       void* /*overlapped*/) {
    // Stays 0 when the handle is unknown, so the game is told of no bytes. At the end of a memory
    // text the call succeeds with 0 bytes, which is how Windows reports the end of a file.
    uint32_t count = 0;
    bool succeeded = true;
    if (const auto file = diskFiles.Find(handle)) {
        succeeded = PlatformReadFile(*file, buffer, size, count);
    } else if (const auto memoryFile = memoryFiles.Find(handle)) {
        count = memoryFile->Read(buffer, size);
    } else {
        succeeded = FailWith(kErrorInvalidHandle);
    }
    StoreIfAsked(bytesRead, count);
    return succeeded;
}

BOOL GAME_API WriteFile(HANDLE handle, const void* data, uint32_t size, uint32_t* bytesWritten,
                        void* /*overlapped*/) {
    uint32_t count = 0;
    const auto file = diskFiles.Find(handle);
    const bool succeeded = file ? PlatformWriteFile(*file, data, size, count) : FailWith(kErrorInvalidHandle);
    StoreIfAsked(bytesWritten, count);
    return succeeded;
}

// The last error is cleared because a valid low half can look like a failure.
uint32_t SplitOffset(uint64_t offset, uint32_t* high) {
    StoreIfAsked(high, static_cast<uint32_t>(offset >> 32));
    PlatformSetLastError(kErrorSuccess);
    // Offset 0x1FFFFFFFF stores 1 in the high half and returns 0xFFFFFFFF, the same value as
    // kInvalidOffset. Only the last error tells the two apart.
    return static_cast<uint32_t>(offset);
}

uint32_t GAME_API SetFilePointer(HANDLE handle, int32_t low, uint32_t* high, uint32_t method) {
    // Without a high half, the low one is a signed distance. With one, the low half is made
    // unsigned first, or its sign would spread over the high half: high 1 and low 0x80000000 must
    // give 0x180000000. High 0xFFFFFFFF with low 0xFFFFFFF0 is -16.
    const int64_t distance =
        high == nullptr ? low : static_cast<int64_t>(uint64_t{*high} << 32 | static_cast<uint32_t>(low));
    const SeekOrigin origin = method == kFileBegin     ? SeekOrigin::kBegin
                              : method == kFileCurrent ? SeekOrigin::kCurrent
                                                       : SeekOrigin::kEnd;
    std::optional<uint64_t> position;
    if (const auto file = diskFiles.Find(handle)) {
        position = PlatformSeekFile(*file, distance, origin);
    } else if (const auto memoryFile = memoryFiles.Find(handle)) {
        position = memoryFile->Seek(distance, origin);
    } else {
        return FailWith(kErrorInvalidHandle, kInvalidOffset);
    }
    // On failure the game's high half is left as it was passed in.
    return position ? SplitOffset(*position, high) : FailWith(kErrorNegativeSeek, kInvalidOffset);
}

uint32_t GAME_API GetFileSize(HANDLE handle, uint32_t* high) {
    if (const auto file = diskFiles.Find(handle)) {
        const std::optional<uint64_t> size = PlatformGetFileSize(*file);
        return size ? SplitOffset(*size, high) : kInvalidOffset;
    }
    if (const auto memoryFile = memoryFiles.Find(handle)) {
        return SplitOffset(memoryFile->content.size(), high);
    }
    return FailWith(kErrorInvalidHandle, kInvalidOffset);
}

uint32_t GAME_API GetFileType(HANDLE handle) {
    // A rewritten text passes for a disk file, so the game cannot tell the two apart here.
    return diskFiles.Find(handle) || memoryFiles.Find(handle) ? kFileTypeDisk : kFileTypeUnknown;
}

BOOL GAME_API FlushFileBuffers(HANDLE handle) {
    const auto file = diskFiles.Find(handle);
    return file ? PlatformFlushFile(*file) : FailWith(kErrorInvalidHandle);
}

BOOL GAME_API SetEndOfFile(HANDLE handle) {
    const auto file = diskFiles.Find(handle);
    return file ? PlatformTruncateFile(*file) : FailWith(kErrorInvalidHandle);
}

BOOL GAME_API CloseHandle(HANDLE handle) {
    // Stops at the first table that knew the handle. One that is in neither is tried as a
    // synchronization object, whose result is then the answer.
    return diskFiles.Remove(handle) || memoryFiles.Remove(handle) || PlatformCloseSyncObject(handle);
}

}  // namespace

void RegisterFileApis() {
    RegisterApis(kKernel32, {
                                {"CreateFileA", CreateFileA},
                                {"ReadFile", ReadFile},
                                {"WriteFile", WriteFile},
                                {"SetFilePointer", SetFilePointer},
                                {"GetFileSize", GetFileSize},
                                {"GetFileType", GetFileType},
                                {"FlushFileBuffers", FlushFileBuffers},
                                {"SetEndOfFile", SetEndOfFile},
                                {"CloseHandle", CloseHandle},
                            });
}

}  // namespace vantral
