/*
 * Spreads the colours of a pointer picture into its fully transparent pixels and leaves their
 * alpha at 0. BleedEdges marks those pixels as empty and has AverageAround fill them in passes,
 * each reaching one pixel further out; what is still empty at the end becomes 0.
 */
#include "core/graphics/context/pointer_picture.h"

#include <optional>

#include "core/graphics/pixel_format.h"
#include "core/graphics/rect.h"

namespace vantral {
namespace {

constexpr int kBleedPasses = 2;

// A pixel without a colour yet is empty.
using Picture = std::vector<std::optional<uint32_t>>;

std::optional<uint32_t> AverageAround(const Picture& picture, Size size, Point centre) {
    // The 3 x 3 block is clipped to the picture, so pixels on the border average fewer neighbours.
    const Rect area = Intersection(RectAt({centre.x - 1, centre.y - 1}, {3, 3}), WholeRect(size));
    std::array<uint32_t, 3> sums{};
    uint32_t count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (const std::optional<uint32_t> pixel = picture[y * size.width + x]) {
                for (int channel = 0; channel < 3; ++channel) {
                    sums[channel] += ChannelOf(*pixel, channel);
                }
                ++count;
            }
        }
    }
    if (count == 0) {
        return std::nullopt;
    }
    // Alpha 0 keeps the filled pixel invisible; only filtering picks up its colour. Neighbours of
    // 200 and 100 in a channel give 150.
    return PackRgba(sums[0] / count, sums[1] / count, sums[2] / count, 0);
}

}  // namespace

std::vector<uint32_t> BleedEdges(std::span<const uint32_t> pixels, Size size) {
    Picture picture;
    for (const uint32_t pixel : pixels) {
        picture.push_back(AlphaOf(pixel) != 0 ? std::optional(pixel) : std::nullopt);
    }
    for (int pass = 0; pass < kBleedPasses; ++pass) {
        // Reading from a copy keeps pixels filled in this pass from feeding the next ones, which
        // would smear colours to the right and downwards.
        const Picture before = picture;
        for (int index = 0; index < std::ssize(picture); ++index) {
            if (!before[index]) {
                // The index runs row by row: at a width of 32, index 70 is column 6 of row 2.
                picture[index] = AverageAround(before, size, {index % size.width, index / size.width});
            }
        }
    }
    std::vector<uint32_t> result(pixels.size());
    std::ranges::transform(picture, result.begin(), [](const auto& pixel) { return pixel.value_or(0); });
    return result;
}

}  // namespace vantral
