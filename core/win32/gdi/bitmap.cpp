/*
 * Turns the header of a device-independent bitmap into a layout, and moves single pixels between
 * that layout's bytes and plain colours. GdiBitmapFromInfo checks the depth, compression and size
 * before it reads the palette or masks. A pixel is read by Load and then Decode, and written by
 * Encode and then Store, with the stored value passing between the two steps. Load and Store do
 * not check x or the row, so callers must stay within the layout's size.
 */
#include "core/win32/gdi/bitmap.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace vantral {
namespace {

// Load and Store rely on these depths: the small ones divide a byte evenly, and the others are
// whole bytes.
constexpr int supportedDepths[] = {1, 4, 8, 16, 24, 32};
constexpr uint64_t kMostBitmapBytes = 1U << 30;
constexpr uint32_t kColourBits = 0xFFFFFF;

// Red, green and blue: where they lie in a colour, and their masks in a pixel.
constexpr std::array<int, 3> kChannelShifts{16, 8, 0};
using Masks = std::array<uint32_t, 3>;
constexpr Masks kMasks555{0x7C00, 0x03E0, 0x001F};
constexpr Masks kMasks888{0xFF0000, 0x00FF00, 0x0000FF};

bool HasPalette(const BitmapFormat& format) { return format.bitsPerPixel <= 8; }

// A zero red mask selects the usual masks for all three channels, and at 24 bits given masks are
// ignored.
Masks MasksOf(const BitmapFormat& format) {
    if (format.redMask != 0 && format.bitsPerPixel != 24) {
        return {format.redMask, format.greenMask, format.blueMask};
    }
    return format.bitsPerPixel == 16 ? kMasks555 : kMasks888;
}

uint8_t ChannelOf(uint32_t colour, int shift) { return static_cast<uint8_t>(colour >> shift); }

// Drops the low bits that the mask has no room for: under 0x7C00 the width is 5 and the shift 10,
// so 255 becomes 31 and then 0x7C00.
uint32_t ChannelToMask(uint32_t value, uint32_t mask) {
    if (mask == 0) {
        return 0;
    }
    const int shift = std::countr_zero(mask);
    const int width = std::countr_one(mask >> shift);
    return (width >= 8 ? value << (width - 8) : value >> (8 - width)) << shift;
}

// In a 5-bit channel, 31 becomes 31 << 3 | 31 >> 2, which is 248 | 7 = 255.
uint8_t ChannelFromMask(uint32_t pixel, uint32_t mask) {
    if (mask == 0) {
        return 0;
    }
    const int shift = std::countr_zero(mask);
    const int width = std::countr_one(mask >> shift);
    const uint32_t value = (pixel & mask) >> shift;
    if (width >= 8) {
        return value >> (width - 8);
    }
    // The top bits are repeated below, so that a full channel stays full.
    return value << (8 - width) | (width > 4 ? value >> (2 * width - 8) : value);
}

// Compares squared distances over the three channels. The first entry wins a tie.
uint32_t NearestPaletteIndex(const std::vector<uint32_t>& palette, uint32_t colour) {
    const auto distance = [colour](uint32_t entry) {
        int sum = 0;
        for (const int shift : kChannelShifts) {
            const int difference = ChannelOf(entry, shift) - ChannelOf(colour, shift);
            sum += difference * difference;
        }
        return sum;
    };
    return std::ranges::min_element(palette, {}, distance) - palette.begin();
}

// Where a pixel of less than a byte lies: the leftmost one has the highest bits.
struct PackedPixel {
    int byte;
    int shift;
    uint32_t mask;
};

// At 4 bits per pixel, x = 2 gives byte 1, shift 4 and mask 0xF0; x = 3 gives the same byte with
// shift 0 and mask 0x0F.
PackedPixel LocatePacked(int x, int bitsPerPixel) {
    const int perByte = CHAR_BIT / bitsPerPixel;
    const int shift = (perByte - 1 - x % perByte) * bitsPerPixel;
    return {x / perByte, shift, ((1U << bitsPerPixel) - 1) << shift};
}

// Starts after the size that the header itself states, so a longer header is skipped whole. The
// copy needs no alignment.
std::vector<uint32_t> WordsAfter(const BitmapInfoHeader& header, size_t count) {
    std::vector<uint32_t> words(count);
    std::memcpy(words.data(), PointerAt(AddressOf(&header) + header.size), count * sizeof(uint32_t));
    return words;
}

// A count of 0 means the full palette of the depth, and a larger one is cut to it: at 4 bits, 0
// and 300 both read 16 entries.
std::vector<uint32_t> ReadPalette(const BitmapInfoHeader& header) {
    const uint32_t most = 1U << header.bitCount;
    std::vector<uint32_t> palette =
        WordsAfter(header, header.coloursUsed != 0 ? std::min(header.coloursUsed, most) : most);
    for (uint32_t& entry : palette) {
        entry &= kColourBits;
    }
    return palette;
}

}  // namespace

uint32_t BitmapFormat::Encode(uint32_t colour) const {
    if (HasPalette(*this)) {
        return NearestPaletteIndex(palette, colour);
    }
    const Masks masks = MasksOf(*this);
    uint32_t pixel = 0;
    for (size_t channel = 0; channel < masks.size(); ++channel) {
        pixel |= ChannelToMask(ChannelOf(colour, kChannelShifts[channel]), masks[channel]);
    }
    return pixel;
}

uint32_t BitmapFormat::Decode(uint32_t pixel) const {
    if (HasPalette(*this)) {
        // A palette may be shorter than the depth allows, so an index past its end decodes as
        // black.
        return pixel < palette.size() ? palette[pixel] : 0;
    }
    const Masks masks = MasksOf(*this);
    uint32_t colour = 0;
    for (size_t channel = 0; channel < masks.size(); ++channel) {
        colour |= ChannelFromMask(pixel, masks[channel]) << kChannelShifts[channel];
    }
    return colour;
}

uint32_t BitmapFormat::Load(const uint8_t* row, int x) const {
    if (bitsPerPixel < CHAR_BIT) {
        const PackedPixel place = LocatePacked(x, bitsPerPixel);
        return (row[place.byte] & place.mask) >> place.shift;
    }
    const size_t bytes = bitsPerPixel / CHAR_BIT;
    uint32_t pixel = 0;
    std::memcpy(&pixel, row + x * bytes, bytes);
    return pixel;
}

void BitmapFormat::Store(uint8_t* row, int x, uint32_t pixel) const {
    if (bitsPerPixel < CHAR_BIT) {
        const PackedPixel place = LocatePacked(x, bitsPerPixel);
        // Replaces only this pixel's bits, so that its neighbours in the byte survive.
        row[place.byte] = (row[place.byte] & ~place.mask) | (pixel << place.shift & place.mask);
        return;
    }
    const size_t bytes = bitsPerPixel / CHAR_BIT;
    std::memcpy(row + x * bytes, &pixel, bytes);
}

uint64_t BitmapStride(int width, int bitsPerPixel) {
    // Rounds up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 is 3, and
    // the row takes 12 bytes.
    return (static_cast<uint64_t>(width) * bitsPerPixel + 31) / 32 * 4;
}

std::optional<size_t> BitmapLayout::ByteCount() const {
    // The sign tests come first, as they keep a zero height out of the division. Dividing the
    // limit avoids a product that might overflow.
    if (size.width < 1 || size.height < 1 || Stride() > kMostBitmapBytes / size.height) {
        return std::nullopt;
    }
    return Stride() * size.height;
}

size_t BitmapLayout::RowOffset(int y) const { return Stride() * (format.topDown ? y : size.height - 1 - y); }

std::optional<BitmapLayout> GdiBitmapFromInfo(const BitmapInfoHeader& header) {
    // INT32_MIN has no positive counterpart, so std::abs could not give its height.
    if (std::ranges::count(supportedDepths, header.bitCount) == 0 || header.height == INT32_MIN ||
        (header.compression != kBiRgb && header.compression != kBiBitFields)) {
        return std::nullopt;
    }
    BitmapLayout layout{{header.width, std::abs(header.height)}, {header.bitCount, header.height < 0}};
    if (!layout.ByteCount()) {
        return std::nullopt;
    }
    if (HasPalette(layout.format)) {
        layout.format.palette = ReadPalette(header);
    } else if (header.compression == kBiBitFields) {
        const std::vector<uint32_t> masks = WordsAfter(header, Masks().size());
        layout.format.redMask = masks[0];
        layout.format.greenMask = masks[1];
        layout.format.blueMask = masks[2];
    }
    return layout;
}

}  // namespace vantral
