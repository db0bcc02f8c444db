/*
 * Copies, fills and converts pictures. ClipCopy first fits a copy to both pictures, and
 * ConvertPixels then either moves whole rows or goes through single pixels. The pixel loops choose
 * their conversion in WithConverter and their pixel width in WithPixelWidth once, outside the
 * loop, so that no pixel has to repeat the choice. Sources of more than 8 and up to 16 bits
 * convert through tables in a static cache, which has no lock of its own.
 */
#include "core/graphics/pixel_buffer.h"

#include <deque>

#include "core/graphics/census.h"
#include "core/platform/log.h"

namespace vantral {
namespace {

// A table for 16-bit pixels has 65536 entries of 4 bytes, so a full cache takes up to 2 MB.
constexpr size_t kCachedTables = 8;

template <size_t Width>
using PixelWidth = std::integral_constant<size_t, Width>;

// Calls the function with the pixel's size in bytes as a constant, for its loop to be compiled around.
template <typename Function>
void WithPixelWidth(const PixelFormat& format, const Function& function) {
    switch (format.BytesPerPixel()) {
    case 1: return function(PixelWidth<1>());
    case 2: return function(PixelWidth<2>());
    case 3: return function(PixelWidth<3>());
    default: return function(PixelWidth<4>());
    }
}

// The value starts at zero because a 3-byte pixel fills only its lower three bytes. This relies on
// little-endian order, as StorePixel does when it writes the lowest bytes of a value.
template <size_t Width>
uint32_t LoadPixel(const uint8_t* row, size_t column, PixelWidth<Width> /*width*/) {
    std::conditional_t<Width == 2, uint16_t, uint32_t> value = 0;
    std::memcpy(&value, row + column * Width, Width);
    return value;
}

template <size_t Width>
void StorePixel(uint8_t* row, size_t column, uint32_t value, PixelWidth<Width> /*width*/) {
    std::memcpy(row + column * Width, &value, Width);
}

// The table has an entry for each value that the source's bits can form, so a raw pixel can index
// it without a range check.
std::vector<uint32_t> TableOfEveryValue(const PixelFormat& from, const PixelFormat& to) {
    const PixelCodec codec(from, to);
    std::vector<uint32_t> table(size_t{1} << from.bitCount);
    for (uint32_t value = 0; value < table.size(); ++value) {
        table[value] = codec(value);
    }
    return table;
}

// Valid until the next call.
const uint32_t* CachedTable(const PixelFormat& from, const PixelFormat& to) {
    struct Entry {
        PixelFormat from;
        PixelFormat to;
        std::vector<uint32_t> table;
    };
    static std::deque<Entry> cache;
    for (const Entry& entry : cache) {
        if (entry.from == from && entry.to == to) {
            return entry.table.data();
        }
    }
    if (DetailedLog()) {
        LogPrintf("pixel converter %ubpp(%x/%x/%x/%x) -> %ubpp(%x/%x/%x/%x)", from.bitCount, from.redMask,
                  from.greenMask, from.blueMask, from.alphaMask, to.bitCount, to.redMask, to.greenMask,
                  to.blueMask, to.alphaMask);
    }
    // The table that was made first goes, however recently it was used. This frees the memory
    // behind any pointer to it that was returned earlier.
    if (cache.size() == kCachedTables) {
        cache.pop_front();
    }
    cache.push_back({from, to, TableOfEveryValue(from, to)});
    return cache.back().table.data();
}

// Calls the function with the cheapest conversion between the two formats. A palette's table is made afresh
// each time: it is small, and its colours may have changed.
template <typename Function>
void WithConverter(const PixelFormat& from, const ColourTable& colours, const PixelFormat& to,
                   const Function& function) {
    // Equal formats pass raw values through. Between two palettized pictures these are indices,
    // and the colours play no part.
    if (from == to) {
        return function([](uint32_t value) { return value; });
    }
    // A table for 24 or 32 bits would be far too large, so these pixels are computed one at a
    // time.
    if (from.bitCount > 16) {
        return function(PixelCodec(from, to));
    }
    ColourTable palette;
    // May point into the local palette, so the function must not keep the converter after it
    // returns.
    const uint32_t* table = palette.data();
    if (from.kind == PixelFormat::Kind::kPalettized) {
        std::ranges::transform(colours, palette.begin(), PixelCodec(kFormatRgba, to));
    } else {
        table = CachedTable(from, to);
    }
    function([table](uint32_t value) { return table[value]; });
}

// For each destination coordinate from `first` to before `last`, the source's nearest at or below it.
std::vector<int> SourceCoordinates(int first, int last, int64_t toStart, int64_t toEnd, int fromStart,
                                   int fromEnd) {
    std::vector<int> coordinates(last - first);
    const int64_t fromLength = fromEnd - fromStart;
    const int64_t toLength = toEnd - toStart;
    for (int at = first; at < last; ++at) {
        // Steps count from the unclipped start, so cutting the destination does not shift the
        // picture. When 4 source pixels fill 8, destination pixel 3 takes source pixel 3 * 4 / 8 =
        // 1, even if the loop begins there. The product is 64 bits wide so that large rectangles
        // do not overflow it.
        const int64_t step = at - toStart;
        coordinates[at - first] = fromStart + (toLength == fromLength ? step : step * fromLength / toLength);
    }
    return coordinates;
}

// A key that matches nothing spares the loops a second test.
constexpr ColourKey kNoKey = {1, 0};

void CopyRows(PixelBuffer& destination, const PixelBuffer& source, const PixelCopy& copy) {
    // The width of the copy in bytes, without padding. It holds for both pictures because this
    // path is taken only for equal formats.
    const size_t length = destination.OffsetOf(copy.to.Width(), 0);
    uint8_t* out = &destination.bytes[destination.OffsetOf(copy.to.left, copy.to.top)];
    const uint8_t* in = &source.bytes[source.OffsetOf(copy.from.left, copy.from.top)];
    for (int row = 0; row < copy.to.Height(); ++row) {
        std::memcpy(out + row * destination.pitch, in + row * source.pitch, length);
    }
}

void CopyEachPixel(PixelBuffer& destination, const PixelBuffer& source, const ColourTable& sourceColours,
                   const PixelCopy& copy) {
    const auto& [to, from, optionalKey] = copy;
    const ColourKey key = optionalKey.value_or(kNoKey);
    // ClipCopy leaves a stretched destination whole to keep its scale, so the part outside the
    // picture is cut off here. The coordinates below still refer to the whole rectangle.
    const Rect area = Intersection(to, destination.Bounds());
    const std::vector<int> columns =
        SourceCoordinates(area.left, area.right, to.left, to.right, from.left, from.right);
    const std::vector<int> rows =
        SourceCoordinates(area.top, area.bottom, to.top, to.bottom, from.top, from.bottom);

    const auto copyAll = [&](const auto& convert, auto inWidth, auto outWidth) {
        uint8_t* out = &destination.bytes[destination.OffsetOf(area.left, area.top)];
        for (const int row : rows) {
            const uint8_t* in = source.Row(row).data();
            size_t written = 0;
            for (const int column : columns) {
                // The key is compared with the raw source value, before conversion. A match leaves
                // the destination's pixel as it was, but the write position still moves on.
                if (const uint32_t value = LoadPixel(in, column, inWidth); !key.Matches(value)) {
                    StorePixel(out, written, convert(value), outWidth);
                }
                ++written;
            }
            out += destination.pitch;
        }
    };
    WithConverter(source.format, sourceColours, destination.format, [&](const auto& convert) {
        WithPixelWidth(source.format, [&](auto inWidth) {
            WithPixelWidth(destination.format, [&](auto outWidth) { copyAll(convert, inWidth, outWidth); });
        });
    });
}

}  // namespace

// Level 0x80, for example, becomes the opaque grey 0xFF808080.
const ColourTable& GreyRamp() {
    static constexpr ColourTable kRamp = [] {
        ColourTable ramp{};
        for (uint32_t level = 0; level < ramp.size(); ++level) {
            ramp[level] = PackRgba(level, level, level);
        }
        return ramp;
    }();
    return kRamp;
}

// The pitch rounds a row up to a multiple of 4: three pixels of 3 bytes take 9, which becomes 12.
// Members are initialised in the order of their declaration, so format and size must stay ahead of
// pitch, and pitch ahead of bytes.
PixelBuffer::PixelBuffer(const PixelFormat& pixelFormat, Size pictureSize)
    : format(pixelFormat),
      size(pictureSize),
      pitch((size.width * format.BytesPerPixel() + 3) & ~3),
      bytes(static_cast<size_t>(pitch) * size.height) {}

std::optional<PixelCopy> ClipCopy(PixelCopy copy, Size destination, Size source) {
    if (copy.to.Empty() || copy.from.Empty()) {
        return std::nullopt;
    }
    if (copy.Stretched()) {
        copy.from = Intersection(copy.from, WholeRect(source));
    }
    // Tested anew because cutting the source may have made the sizes equal: a source 10 wide that
    // is cut to 8 fits a destination of 8 without stretching.
    if (!copy.Stretched()) {
        const int right = copy.to.left - copy.from.left;
        const int down = copy.to.top - copy.from.top;
        // The source is cut, moved to the destination and cut again, then moved back. With x from
        // -2 to 8 going to 5 to 15, in a source 20 wide and a destination 10 wide, the shift is 7:
        // 0 to 8 becomes 7 to 15, then 7 to 10, and the source ends as 0 to 3.
        copy.to = Intersection(Offset(Intersection(copy.from, WholeRect(source)), right, down),
                               WholeRect(destination));
        copy.from = Offset(copy.to, -right, -down);
    }
    const bool anything = !copy.from.Empty() && !Intersection(copy.to, WholeRect(destination)).Empty();
    return anything ? std::optional(copy) : std::nullopt;
}

void ConvertPixels(PixelBuffer& destination, const PixelBuffer& source, const ColourTable& sourceColours,
                   const PixelCopy& copy) {
    if (&destination == &source) {
        // Reads from a copy of the picture, since writing would otherwise change pixels that are
        // still to be read, and memcpy allows no overlap. The second call sees two different
        // pictures, so it does not recurse again.
        ConvertPixels(destination, PixelBuffer(source), sourceColours, copy);
    } else if (destination.format == source.format && !copy.key && !copy.Stretched()) {
        CopyRows(destination, source, copy);
    } else {
        CopyEachPixel(destination, source, sourceColours, copy);
    }
}

// The value is already in the destination's format. The area is not clipped here and must lie
// within the picture.
void FillPixels(PixelBuffer& destination, const Rect& area, uint32_t value) {
    const int columns = area.Width();
    uint8_t* first = &destination.bytes[destination.OffsetOf(area.left, area.top)];
    WithPixelWidth(destination.format, [&](auto width) {
        for (int column = 0; column < columns; ++column) {
            StorePixel(first, column, value, width);
        }
    });
    // The finished first row serves as the pattern for the others, which spares them the loop over
    // pixels.
    for (int row = 1; row < area.Height(); ++row) {
        std::memcpy(first + row * destination.pitch, first, destination.OffsetOf(columns, 0));
    }
}

std::vector<uint32_t> ToRgba(const PixelBuffer& source, const ColourTable& colours,
                             std::optional<ColourKey> key) {
    // The result has no padding: pixel x, y stands at y * width + x.
    std::vector<uint32_t> rgba(PixelCount(source.size));
    WithConverter(source.format, colours, kFormatRgba, [&](const auto& convert) {
        WithPixelWidth(source.format, [&](auto width) {
            const ColourKey transparent = key.value_or(kNoKey);
            const Size size = source.size;
            uint32_t* out = rgba.data();
            for (int y = 0; y < size.height; ++y) {
                const uint8_t* in = source.Row(y).data();
                for (int x = 0; x < size.width; ++x) {
                    const uint32_t value = LoadPixel(in, x, width);
                    *out++ = transparent.Matches(value) ? WithAlpha(convert(value), 0) : convert(value);
                }
            }
        });
    });
    return rgba;
}

void StoreRgba(PixelBuffer& destination, const Rect& area, std::span<const uint32_t> rgba) {
    if (destination.format.kind != PixelFormat::Kind::kColour) {
        return;
    }
    // Each byte narrows by itself, so four small tables do for all the colours.
    const PixelCodec codec(kFormatRgba, destination.format);
    // Each table converts one byte with the other three at zero, so combining four entries with OR
    // equals converting the whole colour. For 565, red 0xFF gives 0xF800 and green 0x80 gives
    // 0x0400, together 0xFC00. A destination without alpha gets 0 from the last table.
    std::array<ColourTable, 4> narrowed;
    for (int channel = 0; channel < 4; ++channel) {
        for (uint32_t level = 0; level <= kOpaque; ++level) {
            narrowed[channel][level] = codec(level << (8 * channel));
        }
    }
    WithPixelWidth(destination.format, [&](auto width) {
        for (int row = 0; row < area.Height(); ++row) {
            uint8_t* out = &destination.bytes[destination.OffsetOf(area.left, area.top + row)];
            size_t column = 0;
            // The span holds the area's pixels alone, row after row without gaps, so it needs at
            // least width times height of them.
            for (const uint32_t pixel : rgba.subspan(row * area.Width(), area.Width())) {
                const uint32_t value = narrowed[0][ChannelOf(pixel, 0)] | narrowed[1][ChannelOf(pixel, 1)] |
                                       narrowed[2][ChannelOf(pixel, 2)] | narrowed[3][AlphaOf(pixel)];
                StorePixel(out, column++, value, width);
            }
        }
    });
}

uint32_t PixelToArgb(const PixelFormat& format, const ColourTable& colours, uint32_t value) {
    if (format.kind == PixelFormat::Kind::kPalettized) {
        // The remainder keeps the index within the table if higher bits are set: 0x105 reads entry
        // 5.
        return PixelCodec(kFormatRgba, kFormatArgb)(colours[value % colours.size()]);
    }
    return PixelCodec(format, kFormatArgb)(value);
}

}  // namespace vantral
