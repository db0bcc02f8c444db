// Arithmetic on rectangles of pixels.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/win32/types.h"

namespace vantral {

// A rectangle as fractions of a texture or of the output.
struct FractionRect {
    float left = 0;
    float top = 0;
    float right = 1;
    float bottom = 1;

    bool operator==(const FractionRect&) const = default;
};

// Halves round upwards, below zero too, so that a picture keeps its shape wherever it is put.
inline int32_t RoundToInt(double value) { return static_cast<int32_t>(std::floor(value + 0.5)); }

constexpr size_t PixelCount(Size size) {
    return static_cast<size_t>(size.width) * static_cast<size_t>(size.height);
}

constexpr Size SizeOf(const Rect& rect) { return {rect.Width(), rect.Height()}; }
constexpr Rect WholeRect(Size size) { return {0, 0, size.width, size.height}; }

constexpr Rect RectAt(Point corner, Size size) {
    return {corner.x, corner.y, corner.x + size.width, corner.y + size.height};
}

constexpr Rect Offset(const Rect& rect, int32_t x, int32_t y) {
    return {rect.left + x, rect.top + y, rect.right + x, rect.bottom + y};
}

constexpr Rect Centred(const Rect& area, Size size) {
    return RectAt({area.left + (area.Width() - size.width) / 2, area.top + (area.Height() - size.height) / 2},
                  size);
}

constexpr Rect Intersection(const Rect& a, const Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

constexpr Rect Union(const Rect& a, const Rect& b) {
    if (a.Empty() || b.Empty()) {
        return a.Empty() ? b : a;
    }
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

constexpr bool Covers(const Rect& outer, const Rect& inner) { return Intersection(outer, inner) == inner; }

inline FractionRect FractionOf(const Rect& rect, Size whole) {
    const auto width = static_cast<float>(whole.width);
    const auto height = static_cast<float>(whole.height);
    return {static_cast<float>(rect.left) / width, static_cast<float>(rect.top) / height,
            static_cast<float>(rect.right) / width, static_cast<float>(rect.bottom) / height};
}

}  // namespace vantral
