/*
 * Recognises textures that look like a vertical sky gradient and smooths out their colour bands.
 * IsSkyGradient judges the size, then how even the rows are and how gently their mean colours
 * change downwards. SmoothGradient blurs the picture in three passes of floating-point colours and
 * rounds only at the end, so that small differences survive between passes. Both expect exactly
 * width x height pixels.
 */
#include "core/graphics/pictures/sky_gradient.h"

#include <bit>
#include <optional>

#include "core/graphics/pixel_format.h"
#include "core/graphics/rect.h"

namespace vantral {
namespace {

constexpr int kNarrowest = 32;
constexpr int kLowest = 64;
constexpr int kLargestSide = 256;

// All in levels of an 8-bit channel.
constexpr int kUniformRowSpread = 16;
constexpr float kSmallestStep = 0.5F;
constexpr float kLargestStep = 12;
constexpr float kSmallestTotalChange = 64;
constexpr float kEdgeContrast = 17;

constexpr int kRowsPerBlurRadius = 24;
constexpr int kSmallestBlurRadius = 2;

using Colour = std::array<float, 3>;

// The largest difference in a single channel, not a sum over the three.
float Difference(const Colour& a, const Colour& b) {
    return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

bool IsGradientSide(int side, int smallest) {
    return side >= smallest && side <= kLargestSide && std::has_single_bit(static_cast<unsigned>(side));
}

std::optional<Colour> MeanOfUniformRow(std::span<const uint32_t> row) {
    Colour mean{};
    for (int channel = 0; channel < 3; ++channel) {
        int lowest = kOpaque;
        int highest = 0;
        int sum = 0;
        for (const uint32_t pixel : row) {
            const int level = ChannelOf(pixel, channel);
            lowest = std::min(lowest, level);
            highest = std::max(highest, level);
            sum += level;
        }
        // One channel that varies too much rules out the whole row.
        if (highest - lowest > kUniformRowSpread) {
            return std::nullopt;
        }
        mean[channel] = static_cast<float>(sum) / static_cast<float>(row.size());
    }
    return mean;
}

// A sky wraps around from its right edge to its left.
Colour BlurAt(const std::vector<Colour>& picture, Size size, Point centre, int radius) {
    const Colour& own = picture[centre.y * size.width + centre.x];
    Colour sum{};
    float count = 0;
    for (int y = std::max(centre.y - radius, 0); y <= std::min(centre.y + radius, size.height - 1); ++y) {
        // Always three columns, whatever the radius, as the bands lie across the picture. Adding
        // the width keeps the left neighbour of column 0 from going negative: at width 64 it is
        // 63.
        for (const int x : {centre.x + size.width - 1, centre.x, centre.x + 1}) {
            const Colour& other = picture[y * size.width + x % size.width];
            // Leaves out colours beyond a sharp edge, so the edge stays crisp. The centre always
            // matches itself, so count is at least 1.
            if (Difference(own, other) <= kEdgeContrast) {
                sum = {sum[0] + other[0], sum[1] + other[1], sum[2] + other[2]};
                ++count;
            }
        }
    }
    return {sum[0] / count, sum[1] / count, sum[2] / count};
}

std::vector<Colour> Blur(const std::vector<Colour>& picture, Size size, int radius) {
    std::vector<Colour> blurred;
    blurred.reserve(picture.size());
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            blurred.push_back(BlurAt(picture, size, {x, y}, radius));
        }
    }
    return blurred;
}

}  // namespace

bool IsSkyGradient(std::span<const uint32_t> pixels, Size size) {
    if (!IsGradientSide(size.width, kNarrowest) || !IsGradientSide(size.height, kLowest)) {
        return false;
    }
    int uniformRows = 0;
    int steps = 0;
    float totalChange = 0;
    std::optional<Colour> above;
    for (int y = 0; y < size.height; ++y) {
        const std::optional<Colour> mean = MeanOfUniformRow(pixels.subspan(y * size.width, size.width));
        uniformRows += mean ? 1 : 0;
        // A step needs two even rows in succession; an uneven row breaks the chain, as it leaves
        // no mean for the next one.
        const float step = mean && above ? Difference(*mean, *above) : 0;
        if (step > kSmallestStep && step <= kLargestStep) {
            ++steps;
            totalChange += step;
        }
        above = mean;
    }
    // A height of 128 needs 76 even rows and 32 steps that add up to at least 64 levels.
    return uniformRows >= size.height * 6 / 10 && steps >= size.height / 4 &&
           totalChange >= kSmallestTotalChange;
}

std::vector<uint32_t> SmoothGradient(std::span<const uint32_t> pixels, Size size) {
    std::vector<Colour> picture(pixels.size());
    std::ranges::transform(pixels, picture.begin(), [](uint32_t pixel) {
        const auto level = [pixel](int channel) { return static_cast<float>(ChannelOf(pixel, channel)); };
        return Colour{level(0), level(1), level(2)};
    });
    // Heights of 64, 128 and 256 give radii of 2, 5 and 10, so the halved last pass still reaches
    // 1 row.
    const int radius = std::max(size.height / kRowsPerBlurRadius, kSmallestBlurRadius);
    for (const int passRadius : {radius, radius, radius / 2}) {
        picture = Blur(picture, size, passRadius);
    }
    std::vector<uint32_t> smoothed(pixels.size());
    std::ranges::transform(picture, smoothed.begin(), [](const Colour& colour) {
        return PackRgba(RoundToInt(colour[0]), RoundToInt(colour[1]), RoundToInt(colour[2]));
    });
    return smoothed;
}

}  // namespace vantral
