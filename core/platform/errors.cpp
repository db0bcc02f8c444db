/*
 * Holds the last error that FailWith records, translates errno values into Windows codes and
 * writes an error number as text. The error is thread-local, so a failure on one thread never
 * replaces what another is about to read.
 */
#include "core/platform/errors.h"

#include <cerrno>
#include <cstring>

#include "common/text.h"

namespace vantral {
namespace {

constexpr uint32_t kFormatMessageAllocateBuffer = 0x100;

thread_local uint32_t lastError = kErrorSuccess;

}  // namespace

uint32_t PlatformGetLastError() { return lastError; }

void PlatformSetLastError(uint32_t error) { lastError = error; }

uint32_t ErrnoToWinError(int error) {
    switch (error) {
    case EPERM:
    case EACCES:
    case EISDIR: return kErrorAccessDenied;
    case ENOENT: return kErrorFileNotFound;
    case ENOMEM: return kErrorNotEnoughMemory;
    case EEXIST: return kErrorFileExists;
    case ENOTDIR: return kErrorPathNotFound;
    case EINVAL: return kErrorInvalidParameter;
    case ENFILE:
    case EMFILE: return kErrorTooManyOpenFiles;
    case ENOSPC: return kErrorDiskFull;
    case EROFS: return kErrorWriteProtect;
    case ENAMETOOLONG: return kErrorFilenameExceedsRange;
    case ENOTEMPTY: return kErrorDirNotEmpty;
    default: return kErrorGenFailure;
    }
}

uint32_t PlatformFormatMessage(uint32_t flags, uint32_t messageId, char* buffer, uint32_t size) {
    const std::string text = FormatToString("Error %u.\r\n", messageId);
    if (buffer == nullptr) {
        return FailWith(kErrorInsufficientBuffer, 0);
    }
    // With this flag the buffer is really the address of a char pointer. It receives a strdup copy
    // that the caller must free, and size is ignored.
    if ((flags & kFormatMessageAllocateBuffer) != 0) {
        char* const copy = strdup(text.c_str());
        std::memcpy(buffer, &copy, sizeof copy);
        return copy != nullptr ? text.size() : 0;
    }
    // The terminator needs room too: "Error 5.\r\n" has 10 characters, so size must be at least
    // 11, and 10 is returned.
    if (text.size() >= size) {
        return FailWith(kErrorInsufficientBuffer, 0);
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return text.size();
}

}  // namespace vantral
