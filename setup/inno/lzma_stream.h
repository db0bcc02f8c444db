// Decodes a raw LZMA stream step by step. The stream starts with its property bytes, and says neither
// how long its contents are nor, necessarily, where they end.
#pragma once

#include <lzma.h>

#include <cstddef>

#include "common/byte_reader.h"

namespace vantral {

class LzmaStream {
public:
    enum class Method { kLzma1, kLzma2 };

    static constexpr size_t kStep = 1 << 20;

    // The caller will decode about `maxContents` bytes at most, so no dictionary need be larger.
    LzmaStream(Method method, Bytes packed, uint32_t maxContents);
    ~LzmaStream();
    LzmaStream(const LzmaStream&) = delete;
    LzmaStream& operator=(const LzmaStream&) = delete;

    // Appends `length` bytes. False when there were fewer: the stream has ended, or has failed.
    bool Decode(size_t length, Bytes& contents);

    [[nodiscard]] bool Failed() const;

private:
    Bytes packed_;
    lzma_stream decoder_ = LZMA_STREAM_INIT;
    lzma_ret status_ = LZMA_OPTIONS_ERROR;
};

}  // namespace vantral
