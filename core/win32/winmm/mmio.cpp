/*
 * Serves the game's mmio calls on wave files. MmioOpenA hands its flags to Serve, which carries
 * out one request: a temporary name, an existence test, a deletion, a canonical path or a real
 * open. An open puts an MmioFile in mmioFiles and gives the game its handle. The other calls find
 * the file by that handle and read or write it at its own position, or leave the chunk work to the
 * Riff functions. What is read from a file open for reading only also goes to waveFileListener,
 * except from sound swap files.
 */
#include "core/win32/winmm/mmio.h"

#include <cstddef>
#include <optional>
#include <string>

#include "common/text.h"
#include "core/game/api_table.h"
#include "core/game/overlay.h"
#include "core/platform/file.h"
#include "core/platform/log.h"
#include "core/platform/path.h"
#include "core/win32/handle_table.h"
#include "core/win32/kernel/conventions.h"
#include "core/win32/winmm/listeners.h"
#include "core/win32/winmm/results.h"
#include "core/win32/winmm/riff.h"
#include "core/win32/winmm/sound_swap.h"

namespace vantral {
namespace {

// The two lowest bits hold the access wanted; the flags below choose the request.
constexpr uint32_t kMmioAccessMask = 0x3;
constexpr uint32_t kMmioWrite = 0x1;
constexpr uint32_t kMmioReadWrite = 0x2;
constexpr uint32_t kMmioParse = 0x100;
constexpr uint32_t kMmioDelete = 0x200;
constexpr uint32_t kMmioCreate = 0x1000;
constexpr uint32_t kMmioExist = 0x4000;
constexpr uint32_t kMmioGetTemp = 0x20000;

constexpr int32_t kTransferFailed = -1;

// The beginning of Windows' MMIOINFO.
struct MmioInfo {
    uint32_t flags;
    uint32_t ioProcedureId;
    void* ioProcedure;
    uint32_t error;
    HANDLE task;
    int32_t bufferSize;
    char* buffer;
};
// Holds only where a pointer takes 4 bytes: 4 + 4 + 4 puts error at 12. The game passes this
// structure in, so the layout is fixed.
static_assert(offsetof(MmioInfo, error) == 12 && offsetof(MmioInfo, buffer) == 24);

struct MmioFile {
    std::unique_ptr<PlatformFile> file;
    bool writable;
    std::string path;  // As the game gave it.
};

HandleTable<MmioFile> mmioFiles;

// What mmioOpenA returns, a handle or a number by its flags, and what it reports in the MMIOINFO.
struct OpenResult {
    uint32_t value = 0;
    uint32_t error = kMmNoError;
};

// Success is 0 here, and 1 for the other requests that open nothing.
OpenResult MakeTemporary(char* name) {
    const std::optional<std::string> path = SoundSwapFileName(name);
    waveFileListener->SoundLogLine(FormatToString("mmio: temporary file %s for \"%s\"",
                                                  path ? path->c_str() : "FAILED", path ? "" : name));
    if (!path) {
        return {kMmioFileNotFound};
    }
    // Nothing is really cut: SoundSwapFileName refuses a path of kMmioNameSize characters or more,
    // so the terminator fits too.
    CopyTextCut(*path, name, kMmioNameSize);
    return {kMmNoError};
}

// Both outcomes are given in the value, 1 or kMmioFileNotFound, and the error field stays
// kMmNoError.
OpenResult Delete(const char* name) {
    ForgetSoundSwapFile(name);
    waveFileListener->SoundLogLine(FormatToString("mmio: delete %s", name));
    return {OverlayDeleteFile(name) ? 1 : kMmioFileNotFound};
}

OpenResult Parse(char* name) {
    const std::string path = PathCanonical(name);
    // A path of 127 characters still fits the game's buffer with its terminator; one of 128 is
    // refused, and the name stays untouched.
    if (path.size() >= kMmioNameSize) {
        return {.error = kMmioOutOfMemory};
    }
    CopyTextCut(path, name, kMmioNameSize);
    return {1};
}

FileAccess AccessOf(uint32_t flags) {
    switch (flags & kMmioAccessMask) {
    case kMmioWrite: return FileAccess::kWrite;
    case kMmioReadWrite: return FileAccess::kReadWrite;
    // Covers 0 and also 3, where both access bits are set.
    default: return FileAccess::kRead;
    }
}

OpenResult Open(const char* name, uint32_t flags) {
    const FileAccess access = AccessOf(flags);
    const bool writable = access != FileAccess::kRead;
    const bool create = (flags & kMmioCreate) != 0;
    // Creating needs a path that may be written even if the access is for reading only, since the
    // file is made anew. The second argument is true only when an existing file is to be written.
    const std::optional<std::string> path =
        writable || create ? OverlayWritePath(name, !create) : ResolveReadPath(name);
    const auto disposition = create ? FileDisposition::kCreateAlways : FileDisposition::kOpenExisting;
    std::unique_ptr<PlatformFile> file = path ? PlatformOpenFile(*path, access, disposition) : nullptr;
    if (!file) {
        return {.error = create ? kMmioCannotOpen : kMmioFileNotFound};
    }
    if (writable) {
        LogOnce("mmio-write", "wave files: the game writes %s", name);
    }
    waveFileListener->SoundLogLine(
        FormatToString("mmio: open %s for %s", name, writable ? "writing" : "reading"));
    // The name is kept because MmioRead later tells swap files by it and passes it to the
    // listener.
    return {AddressOf(mmioFiles.Add(std::make_shared<MmioFile>(MmioFile{std::move(file), writable, name})))};
}

OpenResult Serve(char* name, const MmioInfo* info, uint32_t flags) {
    // Checked before the flags, so a request with its own procedure or buffer is refused whatever
    // else it asks for.
    if (info != nullptr &&
        (info->ioProcedureId != 0 || info->ioProcedure != nullptr || info->buffer != nullptr)) {
        LogOnce("mmio-custom", "wave files: a custom or memory file was asked for (not supported)");
        return {.error = kMmioInvalidFile};
    }
    if (name == nullptr) {
        return {.error = kMmioInvalidFile};
    }
    // The first flag that matches wins: with kMmioGetTemp and kMmioDelete both set, a temporary
    // file is made and nothing is deleted.
    if ((flags & kMmioGetTemp) != 0) {
        return MakeTemporary(name);
    }
    if ((flags & kMmioExist) != 0) {
        // The value is 1 if the file exists and 0 if not; a missing file is not reported as an
        // error.
        return {PlatformFileExists(ResolveReadPath(name))};
    }
    if ((flags & kMmioDelete) != 0) {
        return Delete(name);
    }
    return (flags & kMmioParse) != 0 ? Parse(name) : Open(name, flags);
}

uint32_t GAME_API MmioOpenA(char* name, MmioInfo* info, uint32_t flags) {
    const OpenResult result = Serve(name, info, flags);
    // Written after success too, so that an old error does not stay in the game's structure.
    if (info != nullptr) {
        info->error = result.error;
    }
    return result.value;
}

uint32_t GAME_API MmioClose(HANDLE handle, uint32_t /*flags*/) {
    // A second close of the same handle finds nothing to remove and gives kMmInvalidHandle.
    return mmioFiles.Remove(handle) ? kMmNoError : kMmInvalidHandle;
}

int32_t GAME_API MmioRead(HANDLE handle, uint8_t* buffer, int32_t size) {
    const auto mmio = mmioFiles.Find(handle);
    uint32_t count = 0;
    // A negative size must be stopped here: as an unsigned count, -1 would ask for 4294967295
    // bytes.
    if (!mmio || size < 0 || !PlatformReadFile(*mmio->file, buffer, size, count)) {
        return kTransferFailed;
    }
    if (!mmio->writable && !IsSoundSwapFile(mmio->path)) {
        // Passes on the bytes really read, which may be fewer than the game asked for.
        waveFileListener->WaveDataRead(mmio->path, {buffer, count});
    }
    return static_cast<int32_t>(count);
}

int32_t GAME_API MmioWrite(HANDLE handle, const uint8_t* data, int32_t size) {
    const auto mmio = mmioFiles.Find(handle);
    uint32_t count = 0;
    if (!mmio || !mmio->writable || size < 0 || !PlatformWriteFile(*mmio->file, data, size, count)) {
        return kTransferFailed;
    }
    return static_cast<int32_t>(count);
}

// The parent may be null, which lets the search run on without a parent's end; the chunk may not,
// since it says what to find and receives the result.
uint32_t GAME_API MmioDescend(HANDLE handle, ChunkInfo* chunk, const ChunkInfo* parent, uint32_t flags) {
    const auto mmio = mmioFiles.Find(handle);
    return mmio && chunk != nullptr ? RiffDescend(*mmio->file, *chunk, parent, flags) : kMmInvalidParameter;
}

uint32_t GAME_API MmioAscend(HANDLE handle, ChunkInfo* chunk, uint32_t /*flags*/) {
    const auto mmio = mmioFiles.Find(handle);
    return mmio && chunk != nullptr ? RiffAscend(*mmio->file, *chunk) : kMmInvalidParameter;
}

uint32_t GAME_API MmioCreateChunk(HANDLE handle, ChunkInfo* chunk, uint32_t flags) {
    const auto mmio = mmioFiles.Find(handle);
    if (!mmio || chunk == nullptr) {
        return kMmInvalidParameter;
    }
    // A file open for reading only gives its own error, apart from the one for a bad handle or a
    // null chunk.
    return mmio->writable ? RiffCreateChunk(*mmio->file, *chunk, flags) : kMmioCannotWrite;
}

}  // namespace

void RegisterMmioApis() {
    RegisterApis(kWinmm, {
                             {"mmioOpenA", MmioOpenA},
                             {"mmioClose", MmioClose},
                             {"mmioRead", MmioRead},
                             {"mmioWrite", MmioWrite},
                             {"mmioDescend", MmioDescend},
                             {"mmioAscend", MmioAscend},
                             {"mmioCreateChunk", MmioCreateChunk},
                         });
}

}  // namespace vantral
