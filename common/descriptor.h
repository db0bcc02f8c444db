// An owned file descriptor, and reads and writes that see a transfer through.
#pragma once

#include <optional>
#include <utility>

#include "common/byte_reader.h"

namespace vantral {

// Every failure leaves its cause in errno.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int number) : number_(number) {}
    Descriptor(Descriptor&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(number_, other.number_);
        return *this;
    }
    ~Descriptor();

    // Opens with close-on-exec; a new file gets mode 0644.
    static Descriptor Open(const char* hostPath, int flags);

    explicit operator bool() const { return number_ >= 0; }
    [[nodiscard]] int Number() const { return number_; }

    // Fills the buffer, or as much of it as lies before the end of the file. `done` counts in any case.
    bool Read(std::span<uint8_t> buffer, size_t& done) const;
    bool Write(ByteSpan bytes, size_t& done) const;
    [[nodiscard]] bool Write(ByteSpan bytes) const;

    [[nodiscard]] std::optional<Bytes> ReadToEnd() const;
    [[nodiscard]] bool CopyTo(const Descriptor& target) const;

    // For writers, to whom a failed close means lost data.
    [[nodiscard]] bool Close();

private:
    int number_ = -1;
};

}  // namespace vantral
