/*
 * Converts a pixel by taking each channel out through its mask, widening it to eight bits and
 * narrowing it to the target's width.
 */
#include "core/graphics/pixel_format.h"

#include <bit>

namespace vantral {
namespace {

constexpr int kChannelBits = 8;
constexpr uint32_t kFullChannel = 0xFF;

}  // namespace

// The mask's bits must be adjacent, as the width counts ones from the lowest set bit: 0x07E0 gives
// shift 5 and width 6. An empty mask needs its own case because its 32 trailing zeros would be an
// undefined shift.
PixelCodec::Channel::Channel(uint32_t channelMask)
    : mask(channelMask),
      shift(mask != 0 ? std::countr_zero(mask) : 0),
      width(std::countr_one(mask >> shift)) {}

uint32_t PixelCodec::Channel::Widen(uint32_t pixel, uint32_t missing) const {
    if (width == 0) {
        return missing;
    }
    uint32_t value = (pixel & mask) >> shift;
    if (width >= kChannelBits) {
        return (value >> (width - kChannelBits)) & kFullChannel;
    }
    // The bits move to the top and are then copied downwards, doubling each time. Five bits 10110
    // become 10110000 and then 10110101, so full intensity stays full.
    value <<= kChannelBits - width;
    for (int filled = width; filled < kChannelBits - 1; filled *= 2) {
        value |= value >> filled;
    }
    return value & kFullChannel;
}

// Expects at most 0xFF. A channel of width 0 shifts all eight bits out and adds nothing.
uint32_t PixelCodec::Channel::Narrow(uint32_t value) const {
    return (width >= kChannelBits ? value << (width - kChannelBits) : value >> (kChannelBits - width))
           << shift;
}

PixelCodec::Channels PixelCodec::ChannelsOf(const PixelFormat& format) {
    return {Channel(format.redMask), Channel(format.greenMask), Channel(format.blueMask),
            Channel(format.alphaMask)};
}

PixelCodec::PixelCodec(const PixelFormat& from, const PixelFormat& to)
    : from_(ChannelsOf(from)), to_(ChannelsOf(to)) {}

uint32_t PixelCodec::operator()(uint32_t pixel) const {
    return to_[0].Narrow(from_[0].Widen(pixel, 0)) | to_[1].Narrow(from_[1].Widen(pixel, 0)) |
           to_[2].Narrow(from_[2].Widen(pixel, 0)) | to_[3].Narrow(from_[3].Widen(pixel, kFullChannel));
}

}  // namespace vantral
