// Pixels in memory, in any of the formats of a device-independent bitmap. Colours here are 0x00RRGGBB.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/win32/gdi/gdi_types.h"

namespace vantral {

struct BitmapFormat {
    int bitsPerPixel = 32;
    bool topDown = false;
    uint32_t redMask = 0;  // 0 for the usual masks of the depth.
    uint32_t greenMask = 0;
    uint32_t blueMask = 0;
    std::vector<uint32_t> palette{};

    // Between a colour and the value that is stored for it. A palette gives its nearest entry.
    [[nodiscard]] uint32_t Encode(uint32_t colour) const;
    [[nodiscard]] uint32_t Decode(uint32_t pixel) const;

    [[nodiscard]] uint32_t Load(const uint8_t* row, int x) const;
    void Store(uint8_t* row, int x, uint32_t pixel) const;
};

// Rows are padded to 4 bytes.
uint64_t BitmapStride(int width, int bitsPerPixel);

struct BitmapLayout {
    Size size{};
    BitmapFormat format{};

    [[nodiscard]] uint64_t Stride() const { return BitmapStride(size.width, format.bitsPerPixel); }

    // Nothing for a size that is empty or beyond all reason.
    [[nodiscard]] std::optional<size_t> ByteCount() const;

    // `y` counts from the top of the picture.
    [[nodiscard]] size_t RowOffset(int y) const;
};

// Reads the header, and the palette or masks that follow it in memory.
std::optional<BitmapLayout> GdiBitmapFromInfo(const BitmapInfoHeader& header);

}  // namespace vantral
