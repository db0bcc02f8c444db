// Where Vantral's controls lie on the game's Options screen and on the ADVANCED panel.
#pragma once

#include "core/ui/menu/geometry.h"

namespace vantral {

constexpr Rect kAdvancedEntry{30, 360, 257, 386};
constexpr Rect kResolutionBox{448, 273, 594, 290};

constexpr Rect kPanelFrame{281, 60, 606, 420};
constexpr Rect kBackButton{25, 430, 156, 452};

constexpr int kTabPitch = 40;
constexpr Rect TabRect(int page) { return MovedDown({29, 93, 258, 119}, kTabPitch * page); }

constexpr Rect ValueBox(int row) { return MovedDown({441, 68, 598, 83}, 17 * row); }

constexpr int kSliderArrowWidth = 12;

constexpr Rect SliderLeftArrow(const Rect& box) {
    return {box.left, box.top, box.left + kSliderArrowWidth, box.bottom};
}
constexpr Rect SliderRightArrow(const Rect& box) {
    return {box.right - kSliderArrowWidth, box.top, box.right, box.bottom};
}

// The first of a slider's segments, with the gap that follows it.
constexpr Rect FirstSliderSegment(const Rect& box, int steps) {
    constexpr int kMargin = 2;
    constexpr int kTrackWidth = 130;
    const int width = kTrackWidth / steps;
    const int left = box.left + kSliderArrowWidth + kMargin + (kTrackWidth - steps * width) / 2;
    return RectAt(left, box.top + kMargin, width, box.Height() - 2 * kMargin);
}

}  // namespace vantral
