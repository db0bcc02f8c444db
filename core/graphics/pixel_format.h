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
