/*
 * Reads the game's picture files into 16-bit pixels and converts them to RGBA. ReadRsbFile loads
 * the bytes and ParseRsb checks and unpacks them.
 */
#include "core/graphics/pictures/rsb.h"

#include "core/graphics/pixel_format.h"
#include "core/graphics/rect.h"
#include "core/platform/file.h"

namespace vantral {
namespace {

constexpr uint32_t kMaxSide = 8192;

// Some files begin with a palette and a second, 8-bit copy of the picture.
constexpr uint32_t kPaletteBytes = 1024;

struct RsbHeader {
    uint32_t version;
    uint32_t width;
    uint32_t height;
    uint32_t hasIndexedCopy;
};

}  // namespace

bool RsbPicture::Is565() const { return channelBits[0] == 5 && channelBits[1] == 6 && channelBits[2] == 5; }

std::vector<uint32_t> RsbPicture::ToRgba() const {
    std::vector<uint32_t> rgba(pixels.size());
    // Takes the pixels for 5-6-5 without looking at channelBits, so ask Is565 first.
    std::ranges::transform(pixels, rgba.begin(), PixelCodec(kFormat565, kFormatRgba));
    return rgba;
}

std::optional<RsbPicture> ParseRsb(ByteSpan file) {
    ByteReader reader(file);
    const auto header = reader.Read<RsbHeader>();
    // The limits keep the count at or below 8192 x 8192 = 67108864 and make the casts to signed
    // sides harmless.
    if (header.width < 1 || header.width > kMaxSide || header.height < 1 || header.height > kMaxSide) {
        return std::nullopt;
    }
    RsbPicture picture;
    picture.size = {static_cast<int32_t>(header.width), static_cast<int32_t>(header.height)};
    const size_t count = PixelCount(picture.size);
    if (header.hasIndexedCopy != 0) {
        // The copy has one byte a pixel: for 64 x 64 that skips 4096 + 1024 = 5120 bytes.
        reader.Skip(count + kPaletteBytes);
    }
    picture.channelBits = reader.Read<decltype(picture.channelBits)>();
    const ByteSpan pixels = reader.Take(count * sizeof(uint16_t));
    // Comes before the resize and the copy, so neither happens for a file that is cut short.
    if (!reader.Ok()) {
        return std::nullopt;
    }
    picture.pixels.resize(count);
    std::memcpy(picture.pixels.data(), pixels.data(), pixels.size());
    return picture;
}

std::optional<RsbPicture> ReadRsbFile(std::string_view path) {
    const std::optional<Bytes> file = FileReadAll(path);
    return file ? ParseRsb(*file) : std::nullopt;
}

}  // namespace vantral
