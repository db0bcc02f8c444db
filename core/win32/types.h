// The handles and geometry that the game shares with USER32, GDI32 and DirectX.
#pragma once

#include <cstdint>

#include "core/platform/windows_abi.h"

namespace vantral {

using HWND = struct WindowHandle*;
using HDC = struct DeviceContextHandle*;

struct Point {
    int32_t x = 0;
    int32_t y = 0;

    bool operator==(const Point&) const = default;
};
static_assert(sizeof(Point) == 8);

// A position between pixels.
struct PointF {
    double x = 0;
    double y = 0;

    bool operator==(const PointF&) const = default;
};

struct Size {
    int32_t width = 0;
    int32_t height = 0;

    bool operator==(const Size&) const = default;
};
static_assert(sizeof(Size) == 8);

// The right and bottom edges lie outside it.
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    [[nodiscard]] constexpr int32_t Width() const { return right - left; }
    [[nodiscard]] constexpr int32_t Height() const { return bottom - top; }
    [[nodiscard]] constexpr bool Empty() const { return right <= left || bottom <= top; }
    [[nodiscard]] constexpr bool Contains(Point point) const {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }

    bool operator==(const Rect&) const = default;
};
static_assert(sizeof(Rect) == 16);

}  // namespace vantral
