/*
 * Carries out Windows file operations with POSIX calls. Windows paths are first resolved to host
 * paths, and the status that comes with them separates a missing folder from a missing last name,
 * which Windows reports as different errors. Open files are descriptors, and the whole-file reader
 * and writer are built on PlatformOpenFile, while replacing and copying open their descriptors
 * directly. Failures mostly leave through FailWith or FailWithErrno, so the last error is set in
 * the same step that gives the failing result.
 */
#include "core/platform/file.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>

#include "core/platform/clock.h"
#include "core/platform/errors.h"
#include "core/platform/host_folder.h"
#include "core/platform/path.h"

namespace vantral {
namespace {

// Reads errno when it is called, so it must directly follow the call that failed; another library
// call in between could change the value.
template <typename Result = bool>
Result FailWithErrno(Result result = {}) {
    return FailWith(ErrnoToWinError(errno), result);
}

uint32_t NotFoundError(const HostPath& host) {
    return host.status == PathStatus::kFolderMissing ? kErrorPathNotFound : kErrorFileNotFound;
}

// O_TRUNC needs write access, so the two truncating dispositions use "writing" even if the caller
// asked for less: kRead with kCreateAlways opens O_RDWR. The others keep the requested access, and
// kNone opens read-only.
int OpenFlags(FileAccess access, FileDisposition disposition) {
    const int writing = access == FileAccess::kWrite ? O_WRONLY : O_RDWR;
    const int base = access == FileAccess::kWrite || access == FileAccess::kReadWrite ? writing : O_RDONLY;
    switch (disposition) {
    case FileDisposition::kCreateAlways: return writing | O_CREAT | O_TRUNC;
    case FileDisposition::kCreateNew: return base | O_CREAT | O_EXCL;
    case FileDisposition::kOpenAlways: return base | O_CREAT;
    case FileDisposition::kTruncateExisting: return writing | O_TRUNC;
    default: return base;
    }
}

// Inode numbers are unique only within one device, so both must agree. As HostStatus follows
// links, another link to the same file is recognised too.
bool IsSameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

std::unique_ptr<PlatformFile> PlatformOpenFile(std::string_view path, FileAccess access,
                                               FileDisposition disposition) {
    const HostPath host = PathToHost(path);
    if (host.status == PathStatus::kFolderMissing) {
        return FailWith(kErrorPathNotFound, nullptr);
    }
    // Looked up before opening, because open with O_CREAT does not tell whether it made the file.
    // The folder test is needed as well, since POSIX lets a folder be opened read-only.
    const std::optional<struct stat> existing = HostStatus(host.path);
    if (existing && S_ISDIR(existing->st_mode)) {
        return FailWith(kErrorAccessDenied, nullptr);
    }
    const int flags = OpenFlags(access, disposition);
    Descriptor descriptor = Descriptor::Open(host.path.c_str(), flags);
    if (!descriptor) {
        return FailWithErrno(nullptr);
    }
    // Only dispositions with O_CREAT can report an existing file here. kCreateNew never does for a
    // file seen above: O_EXCL has already failed with EEXIST, which becomes kErrorFileExists.
    PlatformSetLastError(existing && (flags & O_CREAT) != 0 ? kErrorAlreadyExists : kErrorSuccess);
    return std::make_unique<PlatformFile>(PlatformFile{std::move(descriptor)});
}

bool PlatformReadFile(PlatformFile& file, void* buffer, uint32_t size, uint32_t& bytesRead) {
    return file.descriptor.Read({static_cast<uint8_t*>(buffer), size}, bytesRead) || FailWithErrno();
}

bool PlatformWriteFile(PlatformFile& file, const void* data, uint32_t size, uint32_t& bytesWritten) {
    return file.descriptor.Write({static_cast<const uint8_t*>(data), size}, bytesWritten) || FailWithErrno();
}

std::optional<uint64_t> PlatformSeekFile(PlatformFile& file, int64_t distance, SeekOrigin origin) {
    const int whence = origin == SeekOrigin::kBegin     ? SEEK_SET
                       : origin == SeekOrigin::kCurrent ? SEEK_CUR
                                                        : SEEK_END;
    const off_t position = lseek(file.descriptor.Number(), distance, whence);
    // The origin is always a valid one, so EINVAL means a position before the start: in a 100-byte
    // file, -150 from the end would give -50.
    if (position < 0) {
        return FailWith(errno == EINVAL ? kErrorNegativeSeek : ErrnoToWinError(errno), std::nullopt);
    }
    return position;
}

std::optional<uint64_t> PlatformGetFileSize(PlatformFile& file) {
    struct stat status {};
    if (fstat(file.descriptor.Number(), &status) != 0) {
        return FailWithErrno(std::nullopt);
    }
    return status.st_size;
}

// fsync gives EINVAL for a descriptor that does not support syncing, such as a pipe; that counts
// as success.
bool PlatformFlushFile(PlatformFile& file) { return fsync(file.descriptor.Number()) == 0 || errno == EINVAL; }

bool PlatformTruncateFile(PlatformFile& file) {
    // A seek by 0 from the current position reads it without moving. If it lies past the end,
    // ftruncate extends the file with zeros.
    const std::optional<uint64_t> position = PlatformSeekFile(file, 0, SeekOrigin::kCurrent);
    return position && (ftruncate(file.descriptor.Number(), *position) == 0 || FailWithErrno());
}

Stream PlatformOpenStream(std::string_view path, const char* mode) {
    return Stream(std::fopen(PathToHostString(path).c_str(), mode));
}

std::optional<Bytes> FileReadAll(std::string_view path) {
    // A failed open has already set the last error, so it is passed on without another FailWith.
    const auto file = PlatformOpenFile(path, FileAccess::kRead, FileDisposition::kOpenExisting);
    if (!file) {
        return std::nullopt;
    }
    std::optional<Bytes> bytes = file->descriptor.ReadToEnd();
    if (!bytes) {
        return FailWithErrno(std::nullopt);
    }
    return bytes;
}

bool FileWriteAll(std::string_view path, ByteSpan bytes) {
    const auto file = PlatformOpenFile(path, FileAccess::kWrite, FileDisposition::kCreateAlways);
    // Close is part of the test because some file systems report a failed write only then. The
    // target was truncated on opening, so a failure can leave it incomplete; FileReplace avoids
    // that.
    return file && ((file->descriptor.Write(bytes) && file->descriptor.Close()) || FailWithErrno());
}

bool FileReplace(std::string_view path, ByteSpan bytes) {
    const HostPath host = PathToHost(path);
    if (host.status == PathStatus::kFolderMissing) {
        return FailWith(kErrorPathNotFound);
    }
    // Being in the same folder keeps the rename within one directory, where it replaces the old
    // file in a single step. O_TRUNC below discards what an interrupted run may have left under
    // this name.
    const std::string temporary = host.path + ".vantral-new";
    Descriptor file = Descriptor::Open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
    if (!file) {
        return FailWithErrno();
    }
    // The order matters: the data must be written and the file closed without error before the
    // rename makes it visible under the real name.
    if (!file.Write(bytes) || !file.Close() || std::rename(temporary.c_str(), host.path.c_str()) != 0) {
        unlink(temporary.c_str());
        // Given for a failed write, close or rename alike; unlink may have changed errno by now.
        return FailWith(kErrorAccessDenied);
    }
    return true;
}

uint32_t PlatformGetFileAttributes(std::string_view path) {
    const HostPath host = PathToHost(path);
    const std::optional<struct stat> status = HostStatus(host.path);
    return status ? WindowsAttributesOf(host.path, *status)
                  : FailWith(NotFoundError(host), kInvalidFileAttributes);
}

bool PlatformFileExists(std::string_view path) { return HostStatus(PathToHostString(path)).has_value(); }

bool PlatformIsFile(std::string_view path) {
    const std::optional<struct stat> status = HostStatus(PathToHostString(path));
    return status && !S_ISDIR(status->st_mode);
}

bool PlatformIsFolder(std::string_view path) { return IsHostFolder(PathToHostString(path)); }

std::optional<FileSizeAndTime> PlatformGetFileSizeAndTime(std::string_view path) {
    const std::optional<struct stat> status = HostStatus(PathToHostString(path));
    if (!status) {
        return std::nullopt;
    }
    return FileSizeAndTime{static_cast<uint64_t>(status->st_size), FileTimeOf(status->st_mtim)};
}

bool PlatformCreateDirectory(std::string_view path) {
    const HostPath host = PathToHost(path);
    if (host.status == PathStatus::kFolderMissing) {
        return FailWith(kErrorPathNotFound);
    }
    // ErrnoToWinError would turn EEXIST into kErrorFileExists (80), but an existing directory must
    // give kErrorAlreadyExists (183).
    return mkdir(host.path.c_str(), 0755) == 0 ||
           FailWith(errno == EEXIST ? kErrorAlreadyExists : ErrnoToWinError(errno));
}

bool PlatformRemoveDirectory(std::string_view path) {
    const HostPath host = PathToHost(path);
    if (host.status != PathStatus::kExists) {
        return FailWith(NotFoundError(host));
    }
    // Something exists here but is no folder, which has its own code. A folder that still has
    // entries fails in rmdir instead, normally as kErrorDirNotEmpty.
    if (!IsHostFolder(host.path)) {
        return FailWith(kErrorDirectory);
    }
    return rmdir(host.path.c_str()) == 0 || FailWithErrno();
}

bool PlatformDeleteFile(std::string_view path) {
    const HostPath host = PathToHost(path);
    if (host.status != PathStatus::kExists) {
        return FailWith(NotFoundError(host));
    }
    if (IsHostFolder(host.path)) {
        return FailWith(kErrorAccessDenied);
    }
    return unlink(host.path.c_str()) == 0 || FailWithErrno();
}

bool PlatformCopyFile(std::string_view source, std::string_view target, bool failIfExists) {
    const HostPath from = PathToHost(source);
    const HostPath to = PathToHost(target);
    // Both states are taken before anything is opened for writing. The order of the tests below
    // decides which error wins: a missing source is reported before a missing target folder.
    const std::optional<struct stat> original = HostStatus(from.path);
    const std::optional<struct stat> existing = HostStatus(to.path);
    if (!original) {
        return FailWith(NotFoundError(from));
    }
    if (to.status == PathStatus::kFolderMissing) {
        return FailWith(kErrorPathNotFound);
    }
    if (existing && failIfExists) {
        return FailWith(kErrorFileExists);
    }
    // Both are refused before the target is truncated.
    if (S_ISDIR(original->st_mode)) {
        return FailWith(kErrorAccessDenied);
    }
    if (existing && IsSameFile(*original, *existing)) {
        return FailWith(kErrorSharingViolation);
    }

    const Descriptor input = Descriptor::Open(from.path.c_str(), O_RDONLY);
    if (!input) {
        return FailWithErrno();
    }
    Descriptor output = Descriptor::Open(to.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
    if (!output || !input.CopyTo(output)) {
        return FailWithErrno();
    }
    // Set after the last write, which would otherwise renew the modification time, and before
    // Close, as the descriptor is needed. futimens expects access time first. Its result is not
    // checked, so a copy whose times cannot be set still succeeds.
    const timespec times[] = {original->st_atim, original->st_mtim};
    futimens(output.Number(), times);
    return output.Close() || FailWithErrno();
}

std::optional<VolumeInformation> PlatformGetVolumeInformation(const char* root) {
    struct statvfs volume {};
    if (statvfs(PathToHostString(root != nullptr ? root : "Z:\\").c_str(), &volume) != 0) {
        return FailWith(kErrorPathNotFound, std::nullopt);
    }
    // Only the serial number comes from the host; the other fields keep their defaults, whatever
    // the real file system is.
    return VolumeInformation{.serialNumber = volume.f_fsid};
}

}  // namespace vantral
