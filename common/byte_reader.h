// The one way in which outside bytes are read: little-endian, and never past their end.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vantral {

static_assert(std::endian::native == std::endian::little);

using Bytes = std::vector<uint8_t>;
using ByteSpan = std::span<const uint8_t>;

inline ByteSpan AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline std::string_view AsText(ByteSpan bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// A read past the end gives zeros (or an empty view) and fails the reader for good, so a parser reads a
// whole record and asks Ok() once. Offsets and counts are 64-bit: sums of 32-bit fields cannot wrap.
class ByteReader {
public:
    explicit ByteReader(ByteSpan bytes, uint64_t offset = 0) : bytes_(bytes) { Seek(offset); }

    [[nodiscard]] bool Ok() const { return ok_; }
    [[nodiscard]] size_t Position() const { return position_; }
    [[nodiscard]] size_t Remaining() const { return bytes_.size() - position_; }

    void Seek(uint64_t offset) {
        ok_ = ok_ && offset <= bytes_.size();
        position_ = ok_ ? static_cast<size_t>(offset) : bytes_.size();
    }

    void Skip(uint64_t count) { Take(count); }

    ByteSpan Take(uint64_t count) {
        if (count > Remaining()) {
            Fail();
            return {};
        }
        const ByteSpan taken = bytes_.subspan(position_, static_cast<size_t>(count));
        position_ += taken.size();
        return taken;
    }

    template <typename Record>
    Record Read() {
        static_assert(std::is_trivially_copyable_v<Record>);
        Record record{};
        if (const ByteSpan taken = Take(sizeof record); !taken.empty()) {
            std::memcpy(&record, taken.data(), sizeof record);
        }
        return record;
    }

    uint8_t U8() { return Read<uint8_t>(); }
    uint16_t U16() { return Read<uint16_t>(); }
    uint32_t U32() { return Read<uint32_t>(); }
    uint64_t U64() { return Read<uint64_t>(); }
    int32_t I32() { return Read<int32_t>(); }

    std::string_view Text(uint64_t length) { return AsText(Take(length)); }

    // A zero-terminated text. One that the bytes end inside is a failure.
    std::string_view CString() {
        const size_t length = AsText(bytes_.subspan(position_)).find('\0');
        if (length == std::string_view::npos) {
            Fail();
            return {};
        }
        return Text(length + 1).substr(0, length);
    }

private:
    void Fail() {
        ok_ = false;
        position_ = bytes_.size();
    }

    ByteSpan bytes_;
    size_t position_ = 0;
    bool ok_ = true;
};

}  // namespace vantral
