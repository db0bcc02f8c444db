/*
 * Builds bitmap files in memory. Each encoder reorders the pixels into blue, green, red rows, and
 * Assemble puts the file header and the info header in front of them.
 */
#include "core/graphics/pictures/bitmap_file.h"

#include "common/byte_writer.h"
#include "core/graphics/pixel_format.h"
#include "core/win32/gdi/gdi_types.h"

namespace vantral {
namespace {

// The 14 bytes of the file header and the 40 of the info header.
constexpr uint32_t kPixelsOffset = 54;
constexpr int32_t kPixelsPerMetre = 2835;

Bytes Assemble(const BitmapInfoHeader& header, ByteSpan rows) {
    ByteWriter file;
    file.Text("BM").U32(kPixelsOffset + rows.size()).U32(0).U32(kPixelsOffset).Write(header).Append(rows);
    return file.Take();
}

uint8_t* PutBgr(uint8_t* out, uint32_t pixel) {
    *out++ = ChannelOf(pixel, 2);
    *out++ = ChannelOf(pixel, 1);
    *out++ = ChannelOf(pixel, 0);
    return out;
}

}  // namespace

Bytes EncodeOpaqueBitmap(std::span<const uint32_t> pixels, Size size) {
    // Rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and get 16.
    const size_t pitch = (3 * size.width + 3) & ~3U;
    Bytes rows(pitch * size.height);
    for (int y = 0; y < size.height; ++y) {
        // A positive height means rows from the bottom, so the top row is written last.
        uint8_t* out = &rows[(size.height - 1 - y) * pitch];
        for (const uint32_t pixel : pixels.subspan(y * size.width, size.width)) {
            out = PutBgr(out, pixel);
        }
    }
    return Assemble({.width = size.width,
                     .height = size.height,
                     .bitCount = 24,
                     .sizeImage = rows.size(),
                     .xPixelsPerMetre = kPixelsPerMetre,
                     .yPixelsPerMetre = kPixelsPerMetre},
                    rows);
}

Bytes EncodeAlphaBitmap(std::span<const uint32_t> pixels, Size size) {
    Bytes rows(pixels.size_bytes());
    uint8_t* out = rows.data();
    for (const uint32_t pixel : pixels) {
        out = PutBgr(out, pixel);
        *out++ = AlphaOf(pixel);
    }
    // The negative height marks rows from the top, so the order stays. Four-byte pixels need no
    // padding.
    return Assemble({.width = size.width, .height = -size.height, .bitCount = 32}, rows);
}

}  // namespace vantral
