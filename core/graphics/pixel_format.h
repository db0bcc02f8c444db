// Pixel formats, and the rule by which a colour passes from one to another.
#pragma once

#include <array>
#include <cstdint>

namespace vantral {

struct PixelFormat {
    enum class Kind : uint8_t { kColour, kPalettized, kDepth };

    uint32_t bitCount = 0;
    uint32_t redMask = 0;
    uint32_t greenMask = 0;
    uint32_t blueMask = 0;
    uint32_t alphaMask = 0;
    Kind kind = Kind::kColour;

    [[nodiscard]] constexpr int BytesPerPixel() const { return static_cast<int>(bitCount / 8); }
    [[nodiscard]] constexpr bool HasAlpha() const { return alphaMask != 0; }

    bool operator==(const PixelFormat&) const = default;
};

constexpr PixelFormat kFormat565 = {16, 0xF800, 0x07E0, 0x001F};
constexpr PixelFormat kFormatXrgb = {32, 0x00FF0000, 0x0000FF00, 0x000000FF};
constexpr PixelFormat kFormatArgb = {32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
constexpr PixelFormat kFormatPalettized = {.bitCount = 8, .kind = PixelFormat::Kind::kPalettized};

// The renderer's: the bytes R, G, B, A in memory.
constexpr PixelFormat kFormatRgba = {32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000};

// A range of pixel values, both ends included.
struct ColourKey {
    uint32_t low;
    uint32_t high;

    [[nodiscard]] bool Matches(uint32_t pixel) const { return pixel >= low && pixel <= high; }

    // The game may leave the upper end at 0.
    [[nodiscard]] ColourKey Normalised() const { return {low, high < low ? low : high}; }

    bool operator==(const ColourKey&) const = default;
};

// The byte of a 32-bit colour, counted from the lowest. Alpha is the highest in both RGBA and ARGB.
constexpr uint8_t ChannelOf(uint32_t colour, int channel) {
    return static_cast<uint8_t>(colour >> (8 * channel));
}
constexpr uint8_t AlphaOf(uint32_t colour) { return ChannelOf(colour, 3); }
constexpr uint32_t WithAlpha(uint32_t colour, uint32_t alpha) { return (colour & 0x00FFFFFF) | alpha << 24; }

constexpr uint8_t kOpaque = 0xFF;

constexpr uint32_t PackRgba(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha = kOpaque) {
    return red | green << 8 | blue << 16 | alpha << 24;
}

// Converts pixel values between two formats by their masks. A channel widens by repeating its bits and
// narrows by losing its lowest; a source without alpha is opaque.
class PixelCodec {
public:
    PixelCodec(const PixelFormat& from, const PixelFormat& to);

    uint32_t operator()(uint32_t pixel) const;

private:
    struct Channel {
        explicit Channel(uint32_t mask);

        [[nodiscard]] uint32_t Widen(uint32_t pixel, uint32_t missing) const;
        [[nodiscard]] uint32_t Narrow(uint32_t value) const;

        uint32_t mask;
        int shift;
        int width;
    };
    using Channels = std::array<Channel, 4>;

    static Channels ChannelsOf(const PixelFormat& format);

    Channels from_;
    Channels to_;
};

}  // namespace vantral
