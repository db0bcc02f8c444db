// Reading a file piece by piece, for a ByteReader to parse.
#pragma once

#include <cstdio>

#include "common/byte_reader.h"

namespace vantral {

// The next bytes of the stream: fewer where it ends.
inline Bytes ReadBytes(std::FILE* stream, size_t count) {
    Bytes bytes(count);
    bytes.resize(count > 0 ? std::fread(bytes.data(), 1, count, stream) : 0);
    return bytes;
}

}  // namespace vantral
