// Points, rectangles and directions in menu units: the pixels of the game's 640 x 480 menu screens.
#pragma once

#include "core/win32/geometry.h"

namespace vantral {

constexpr int kMenuWidth = 640;
constexpr int kMenuHeight = 480;

enum class Direction { kUp, kDown, kLeft, kRight };

constexpr Rect MovedDown(const Rect& rect, int units) {
    return {rect.left, rect.top + units, rect.right, rect.bottom + units};
}

// A negative number of units enlarges the rectangle.
constexpr Rect Inset(const Rect& rect, int units) {
    return {rect.left + units, rect.top + units, rect.right - units, rect.bottom - units};
}

// Halves are kept: a rectangle from 10 to 15 has its centre at 12.5.
constexpr PointF CentreOf(const Rect& rect) {
    return {rect.left + rect.Width() / 2.0, rect.top + rect.Height() / 2.0};
}

// The right and bottom edges lie outside, so of two rectangles that share an edge just one claims
// a point on it.
constexpr bool RectContains(const Rect& rect, PointF point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

// Here equal edges count as inside, so a rectangle contains itself.
constexpr bool RectContains(const Rect& outer, const Rect& inner) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

}  // namespace vantral
