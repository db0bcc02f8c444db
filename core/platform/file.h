// Files and folders by Windows path, with Windows' dispositions, attributes and error codes.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/descriptor.h"

namespace vantral {

enum class FileAccess { kNone, kRead, kWrite, kReadWrite };
enum class FileDisposition { kOpenExisting, kCreateAlways, kCreateNew, kOpenAlways, kTruncateExisting };
enum class SeekOrigin { kBegin, kCurrent, kEnd };

constexpr uint32_t kFileAttributeReadOnly = 0x1;
constexpr uint32_t kFileAttributeDirectory = 0x10;
constexpr uint32_t kFileAttributeArchive = 0x20;
constexpr uint32_t kInvalidFileAttributes = 0xFFFFFFFF;

// An open file, closed when it is destroyed.
struct PlatformFile {
    Descriptor descriptor;
};

// Success sets the last error too: kErrorAlreadyExists when a file that it could have made was there, else 0.
std::unique_ptr<PlatformFile> PlatformOpenFile(std::string_view path, FileAccess access,
                                               FileDisposition disposition);

// Reaching the end of the file early is success. The count is set in any case.
bool PlatformReadFile(PlatformFile& file, void* buffer, uint32_t size, uint32_t& bytesRead);
bool PlatformWriteFile(PlatformFile& file, const void* data, uint32_t size, uint32_t& bytesWritten);

// Gives the new position.
std::optional<uint64_t> PlatformSeekFile(PlatformFile& file, int64_t distance, SeekOrigin origin);
std::optional<uint64_t> PlatformGetFileSize(PlatformFile& file);
bool PlatformFlushFile(PlatformFile& file);

// Ends the file at its current position.
bool PlatformTruncateFile(PlatformFile& file);

struct StreamCloser {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};
using Stream = std::unique_ptr<std::FILE, StreamCloser>;

// fopen for a Windows path. A failure is reported in errno.
Stream PlatformOpenStream(std::string_view path, const char* mode);

std::optional<Bytes> FileReadAll(std::string_view path);
bool FileWriteAll(std::string_view path, ByteSpan bytes);

// Writes a temporary file beside the path and renames it, so that a failure leaves the old file whole.
bool FileReplace(std::string_view path, ByteSpan bytes);

uint32_t PlatformGetFileAttributes(std::string_view path);

// These three leave the last error alone. The first is also true of a folder.
bool PlatformFileExists(std::string_view path);
bool PlatformIsFile(std::string_view path);
bool PlatformIsFolder(std::string_view path);

struct FileSizeAndTime {
    uint64_t size;
    uint64_t lastWriteTime;
};
std::optional<FileSizeAndTime> PlatformGetFileSizeAndTime(std::string_view path);

bool PlatformCreateDirectory(std::string_view path);
bool PlatformRemoveDirectory(std::string_view path);
bool PlatformDeleteFile(std::string_view path);

// The copy gets the source's times. A file is never copied onto itself.
bool PlatformCopyFile(std::string_view source, std::string_view target, bool failIfExists);

struct VolumeInformation {
    const char* name = "";
    uint32_t serialNumber = 0;
    uint32_t maximumComponentLength = 255;
    uint32_t flags = 3;  // Case-sensitive search, case-preserved names.
    const char* fileSystemName = "NTFS";
};

// A null root means Z:.
std::optional<VolumeInformation> PlatformGetVolumeInformation(const char* root);

}  // namespace vantral
