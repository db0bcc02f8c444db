// Arithmetic on points, sizes and rectangles.
#pragma once

#include <algorithm>
#include <cmath>

#include "core/win32/types.h"

namespace vantral {

constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
constexpr PointF operator+(PointF a, PointF b) { return {a.x + b.x, a.y + b.y}; }
constexpr PointF operator-(PointF a, PointF b) { return {a.x - b.x, a.y - b.y}; }
constexpr PointF operator*(PointF point, double factor) { return {point.x * factor, point.y * factor}; }

// Halves round upwards, below zero too, so that a picture keeps its shape wherever it is put.
inline int32_t RoundToInt(double value) { return static_cast<int32_t>(std::floor(value + 0.5)); }

// Each part is rounded by itself, so (-1.5, 1.5) becomes (-1, 2).
inline Point Rounded(PointF point) { return {RoundToInt(point.x), RoundToInt(point.y)}; }
// Drops the fraction towards zero, so -0.5 and 0.5 both become 0. The parts must fit in 32 bits,
// since the cast is undefined beyond them.
constexpr Point Truncated(PointF point) {
    return {static_cast<int32_t>(point.x), static_cast<int32_t>(point.y)};
}
constexpr PointF ToPointF(Point point) {
    return {static_cast<double>(point.x), static_cast<double>(point.y)};
}

constexpr Size SizeOf(const Rect& rect) { return {rect.Width(), rect.Height()}; }
constexpr Rect WholeRect(Size size) { return {0, 0, size.width, size.height}; }

constexpr Rect RectAt(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }
constexpr Rect RectAt(Point corner, Size size) { return RectAt(corner.x, corner.y, size.width, size.height); }

// An odd pixel of margin goes to the right or the bottom: a width of 5 in 10 leaves 2 before it
// and 3 after. A size larger than the area sticks out on both sides or by one pixel on the far
// side.
constexpr Rect Centred(const Rect& area, Size size) {
    return RectAt({area.left + (area.Width() - size.width) / 2, area.top + (area.Height() - size.height) / 2},
                  size);
}

// Rectangles that do not meet give a negative width or height, not an empty rectangle at zero: 0
// to 4 and 6 to 9 give 6 to 4. Callers must test left against right and top against bottom.
constexpr Rect Intersection(const Rect& a, const Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

}  // namespace vantral
