// Builds little-endian records: the counterpart of ByteReader.
#pragma once

#include <utility>

#include "common/byte_reader.h"

namespace vantral {

// Collects a record in one growing buffer. Each appending call makes room at the end through Grow,
// fills it and returns the writer, so that calls chain in the order of the fields. Take moves the
// buffer out and leaves the writer empty for another record.
class ByteWriter {
public:
    ByteWriter& Append(ByteSpan bytes) {
        std::ranges::copy(bytes, Grow(bytes.size()));
        return *this;
    }

    template <typename Record>
    ByteWriter& Write(const Record& record) {
        static_assert(std::is_trivially_copyable_v<Record>);
        std::memcpy(Grow(sizeof record), &record, sizeof record);
        return *this;
    }

    ByteWriter& U8(uint8_t value) { return Write(value); }
    ByteWriter& U16(uint16_t value) { return Write(value); }
    ByteWriter& U32(uint32_t value) { return Write(value); }
    ByteWriter& U64(uint64_t value) { return Write(value); }
    ByteWriter& Text(std::string_view text) { return Append(AsBytes(text)); }

    ByteWriter& Zeros(size_t count) {
        Grow(count);
        return *this;
    }

    [[nodiscard]] size_t Size() const { return bytes_.size(); }
    [[nodiscard]] ByteSpan View() const { return bytes_; }
    Bytes Take() { return std::exchange(bytes_, {}); }

private:
    // The new bytes are already zero, which is all that Zeros needs. The pointer holds only until
    // the next growth, which may move the buffer.
    uint8_t* Grow(size_t count) {
        bytes_.resize(bytes_.size() + count);
        return bytes_.data() + bytes_.size() - count;
    }

    Bytes bytes_;
};

}  // namespace vantral
