// Arithmetic on rectangles of pixels.
#pragma once

#include <algorithm>
#include <cstddef>

#include "core/win32/geometry.h"

namespace vantral {

// A rectangle as fractions of a texture or of the output.
struct FractionRect {
    // The defaults span the whole.
    float left = 0;
    float top = 0;
    float right = 1;
    float bottom = 1;

    bool operator==(const FractionRect&) const = default;
};

// Each side is widened before multiplying, so the product is not limited to the range of int.
constexpr size_t PixelCount(Size size) {
    return static_cast<size_t>(size.width) * static_cast<size_t>(size.height);
}

constexpr Size AtLeastOnePixel(Size size) { return {std::max(size.width, 1), std::max(size.height, 1)}; }

constexpr Rect Offset(const Rect& rect, int32_t x, int32_t y) {
    return {rect.left + x, rect.top + y, rect.right + x, rect.bottom + y};
}

constexpr Rect Union(const Rect& a, const Rect& b) {
    // An empty rectangle adds nothing. Without this test its position would still stretch the
    // result.
    if (a.Empty() || b.Empty()) {
        return a.Empty() ? b : a;
    }
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// Holds when cutting the inner rectangle to the outer one changes nothing.
constexpr bool Covers(const Rect& outer, const Rect& inner) { return Intersection(outer, inner) == inner; }

// Both sides of the whole must be above zero, since they divide. In a texture of 64 by 64, the
// rectangle 16, 0, 48, 32 becomes 0.25, 0, 0.75, 0.5.
inline FractionRect FractionOf(const Rect& rect, Size whole) {
    const auto width = static_cast<float>(whole.width);
    const auto height = static_cast<float>(whole.height);
    return {static_cast<float>(rect.left) / width, static_cast<float>(rect.top) / height,
            static_cast<float>(rect.right) / width, static_cast<float>(rect.bottom) / height};
}

}  // namespace vantral
