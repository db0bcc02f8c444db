/*
 * Turns the system's partial and interrupted transfers into whole ones. Read and Write loop until
 * the buffer is done or an error comes, and Read also stops at the end of the file. A short count
 * from a successful Read therefore means the end, and ReadToEnd and CopyTo rely on that to stop.
 */
#include "common/descriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace vantral {
namespace {

constexpr size_t kBlockSize = 0x10000;

}  // namespace

Descriptor::~Descriptor() {
    if (*this) {
        // close() may change errno, and a function that fails destroys its descriptors before its
        // caller reads the cause.
        const int cause = errno;
        close(number_);
        errno = cause;
    }
}

Descriptor Descriptor::Open(const char* hostPath, int flags) {
    return Descriptor(open(hostPath, flags | O_CLOEXEC, 0644));
}

bool Descriptor::Read(std::span<uint8_t> buffer, size_t& done) const {
    for (done = 0; done < buffer.size();) {
        const ssize_t count = TEMP_FAILURE_RETRY(read(number_, &buffer[done], buffer.size() - done));
        if (count <= 0) {
            return count == 0;
        }
        done += count;
    }
    return true;
}

bool Descriptor::Write(ByteSpan bytes, size_t& done) const {
    for (done = 0; done < bytes.size();) {
        const ssize_t count = TEMP_FAILURE_RETRY(write(number_, &bytes[done], bytes.size() - done));
        if (count < 0) {
            return false;
        }
        done += count;
    }
    return true;
}

bool Descriptor::Write(ByteSpan bytes) const {
    size_t done = 0;
    return Write(bytes, done);
}

std::optional<Bytes> Descriptor::ReadToEnd() const {
    // The size is only a first guess: pipes and /proc report none. One byte more finds the end at once.
    struct stat status {};
    const bool sized = fstat(number_, &status) == 0 && S_ISREG(status.st_mode);
    if (sized && static_cast<uint64_t>(status.st_size) >= Bytes().max_size() / 2) {
        errno = EFBIG;
        return std::nullopt;
    }
    Bytes bytes(sized ? static_cast<size_t>(status.st_size) + 1 : kBlockSize);
    size_t filled = 0;
    // A full buffer may not be the end, so it grows by a block and reads on. A regular file of 100
    // bytes gets a buffer of 101, reads 100 and returns on the first pass.
    for (size_t count = 0; Read(std::span(bytes).subspan(filled), count); bytes.resize(filled + kBlockSize)) {
        filled += count;
        if (filled < bytes.size()) {
            bytes.resize(filled);
            return bytes;
        }
    }
    return std::nullopt;
}

bool Descriptor::CopyTo(const Descriptor& target) const {
    const auto block = std::make_unique_for_overwrite<uint8_t[]>(kBlockSize);
    // A short block is the last. A source of exactly 0x10000 bytes takes a second pass, which
    // copies nothing.
    for (size_t count = kBlockSize; count == kBlockSize;) {
        if (!Read({block.get(), kBlockSize}, count) || !target.Write({block.get(), count})) {
            return false;
        }
    }
    return true;
}

// The number is given up even if close() fails, so the destructor cannot close it again.
bool Descriptor::Close() { return close(std::exchange(number_, -1)) == 0; }

}  // namespace vantral
