// Windows bitmap files, from pixels whose bytes are R, G, B, A in rows from the top.
#pragma once

#include <span>

#include "common/byte_reader.h"
#include "core/win32/types.h"

namespace vantral {

// 24 bits a pixel, for screenshots.
Bytes EncodeOpaqueBitmap(std::span<const uint32_t> pixels, Size size);

// 32 bits a pixel, for texture dumps.
Bytes EncodeAlphaBitmap(std::span<const uint32_t> pixels, Size size);

}  // namespace vantral
