// Windows error codes, and the calling thread's last error. A platform function that fails sets it.
#pragma once

#include <cstdint>

#include "core/platform/windows_abi.h"

namespace vantral {

constexpr uint32_t kErrorSuccess = 0;
constexpr uint32_t kErrorFileNotFound = 2;
constexpr uint32_t kErrorPathNotFound = 3;
constexpr uint32_t kErrorTooManyOpenFiles = 4;
constexpr uint32_t kErrorAccessDenied = 5;
constexpr uint32_t kErrorInvalidHandle = 6;
constexpr uint32_t kErrorNotEnoughMemory = 8;
constexpr uint32_t kErrorNoMoreFiles = 18;
constexpr uint32_t kErrorWriteProtect = 19;
constexpr uint32_t kErrorGenFailure = 31;
constexpr uint32_t kErrorSharingViolation = 32;
constexpr uint32_t kErrorFileExists = 80;
constexpr uint32_t kErrorInvalidParameter = 87;
constexpr uint32_t kErrorDiskFull = 112;
constexpr uint32_t kErrorInsufficientBuffer = 122;
constexpr uint32_t kErrorModNotFound = 126;
constexpr uint32_t kErrorProcNotFound = 127;
constexpr uint32_t kErrorNegativeSeek = 131;
constexpr uint32_t kErrorDirNotEmpty = 145;
constexpr uint32_t kErrorAlreadyExists = 183;
constexpr uint32_t kErrorFilenameExceedsRange = 206;
constexpr uint32_t kErrorMoreData = 234;
constexpr uint32_t kErrorDirectory = 267;
constexpr uint32_t kErrorTooManyPosts = 298;
constexpr uint32_t kErrorInvalidAddress = 487;
constexpr uint32_t kErrorInvalidFlags = 1004;

uint32_t PlatformGetLastError();
void PlatformSetLastError(uint32_t error);

// Sets the last error and gives the failing function's result: `return FailWith(kErrorDiskFull, nullptr)`.
template <typename Result = bool>
Result FailWith(uint32_t error, Result result = {}) {
    PlatformSetLastError(error);
    return result;
}

// ENOENT is "file not found"; a caller that knows of a missing folder says so itself.
uint32_t ErrnoToWinError(int error);

// FormatMessageA. The text only ever gives the number.
uint32_t PlatformFormatMessage(uint32_t flags, uint32_t messageId, char* buffer, uint32_t size);

}  // namespace vantral
