/*
 * Keeps pictures as packed rows of three bytes a pixel, loads and saves them, and searches them
 * for a colour. Count and BoxOf read pixels through At and judge them with Rgb::Near, so both
 * agree on what counts as the colour. The comparisons take the largest difference, so one channel
 * or edge that is too far off is enough to fail.
 */
#include "tests/support/picture.h"

#include <algorithm>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_ONLY_PNG
#define STBI_NO_SIMD
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace vantral {

constexpr int kChannels = 3;

bool Rgb::Near(Rgb other, int tolerance) const {
    return std::max({std::abs(red - other.red), std::abs(green - other.green),
                     std::abs(blue - other.blue)}) <= tolerance;
}

std::ostream& operator<<(std::ostream& stream, Rgb colour) {
    return stream << "rgb(" << colour.red << ", " << colour.green << ", " << colour.blue << ")";
}

bool Box::Near(Box other) const {
    return std::max({std::abs(left - other.left), std::abs(top - other.top), std::abs(right - other.right),
                     std::abs(bottom - other.bottom)}) <= 1;
}

std::ostream& operator<<(std::ostream& stream, Box box) {
    return stream << box.left << "," << box.top << " to " << box.right << "," << box.bottom;
}

Picture Picture::Load(const fs::path& file) {
    Picture picture;
    // The last argument makes stb convert to three channels, so a PNG's alpha is dropped and grey
    // is spread over red, green and blue.
    uint8_t* pixels = stbi_load(file.c_str(), &picture.width, &picture.height, nullptr, kChannels);
    if (pixels == nullptr) {
        return {};
    }
    picture.rgb.assign(pixels, pixels + picture.width * picture.height * kChannels);
    stbi_image_free(pixels);
    return picture;
}

void Picture::SavePng(const fs::path& file) const {
    stbi_write_png(file.c_str(), width, height, kChannels, rgb.data(), width * kChannels);
}

Rgb Picture::At(int x, int y) const {
    // In a picture 10 wide, (2, 1) starts at (1 * 10 + 2) * 3 = 36. at() throws beyond the last
    // pixel, but an x past the end of a row would read the next row.
    const size_t offset = (y * width + x) * kChannels;
    return {rgb.at(offset), rgb.at(offset + 1), rgb.at(offset + 2)};
}

int Picture::Count(Rgb colour, int tolerance) const {
    int count = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            count += At(x, y).Near(colour, tolerance) ? 1 : 0;
        }
    }
    return count;
}

Box Picture::BoxOf(Rgb colour, int tolerance) const {
    // Starts inside out, so that the first match sets the edges. Without a match it is returned
    // like this.
    Box box = {width, height, 0, 0};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (At(x, y).Near(colour, tolerance)) {
                // Rows come from the top, so the latest match is also the lowest. A lone match at
                // (5, 7) gives 5,7 to 6,8.
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), y + 1};
            }
        }
    }
    return box;
}

}  // namespace vantral
