// A picture in the game's own format, and the copies and conversions between such pictures.
// Conversions share cached tables, so callers hold graphicsLock.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "common/byte_reader.h"
#include "core/graphics/pixel_format.h"
#include "core/graphics/rect.h"

namespace vantral {

// What the 256 values of a palettized picture stand for, as R, G, B, A bytes.
using ColourTable = std::array<uint32_t, 256>;
const ColourTable& GreyRamp();

struct PixelBuffer {
    PixelBuffer(const PixelFormat& format, Size size);

    [[nodiscard]] Rect Bounds() const { return WholeRect(size); }
    [[nodiscard]] ptrdiff_t OffsetOf(int x, int y) const { return y * pitch + x * format.BytesPerPixel(); }

    // Without the padding.
    [[nodiscard]] ByteSpan Row(int y) const {
        return ByteSpan(bytes).subspan(OffsetOf(0, y), OffsetOf(size.width, 0));
    }

    PixelFormat format;
    Size size;
    int pitch;  // in bytes, a multiple of 4
    Bytes bytes;
};

struct PixelCopy {
    Rect to;
    Rect from;
    std::optional<ColourKey> key;  // source values that are left out

    [[nodiscard]] bool Stretched() const { return SizeOf(to) != SizeOf(from); }
};

// Cuts a copy down to what lies in both pictures; nothing when none of it does. A stretched copy keeps its
// destination, so that its scale stays.
std::optional<PixelCopy> ClipCopy(PixelCopy copy, Size destination, Size source);

// Carries out a clipped copy. The two pictures may be the same one, and the rectangles may overlap.
void ConvertPixels(PixelBuffer& destination, const PixelBuffer& source, const ColourTable& sourceColours,
                   const PixelCopy& copy);

void FillPixels(PixelBuffer& destination, const Rect& area, uint32_t value);

// Pixels that match the key keep their colour and become transparent.
std::vector<uint32_t> ToRgba(const PixelBuffer& source, const ColourTable& colours,
                             std::optional<ColourKey> key);

// A picture without colour channels is left as it is.
void StoreRgba(PixelBuffer& destination, const Rect& area, std::span<const uint32_t> rgba);

uint32_t PixelToArgb(const PixelFormat& format, const ColourTable& colours, uint32_t value);

}  // namespace vantral
