/*
 * Keeps the log's scroll offset between 0 and the height that does not fit, and turns presses and
 * drags into new offsets. SetContentHeight must be told the height before the other methods can
 * work out the range or the thumb. Moves go through ScrollTo, which also decides whether the log
 * follows its end.
 */
#include "setup/window/log_scroll.h"

#include <algorithm>

namespace vantral {
namespace {

constexpr float kVisibleHeight = kLogPanel.Inset(kLogMargin).height;
// A little less than the visible height, 140.4 of 148, so some text stays in view from page to
// page.
constexpr float kPage = 0.9F * kLogPanel.height;
constexpr float kScrollbarWidth = 12;
constexpr float kMinThumbHeight = 20;

}  // namespace

void LogScroll::SetContentHeight(float height) {
    contentHeight_ = height;
    offset_ = followsEnd_ ? MaxOffset() : std::min(offset_, MaxOffset());
}

std::optional<Box> LogScroll::Thumb() const {
    // Also keeps the divisions below from dividing by zero.
    if (MaxOffset() == 0) {
        return std::nullopt;
    }
    // The thumb takes the visible share of the panel. Content of 592 gives 156 * 148 / 592 = 39,
    // and at half the maximum offset of 444 the top lies at 388 + 0.5 * 117 = 446.5.
    const float height = std::max(kLogPanel.height * kVisibleHeight / contentHeight_, kMinThumbHeight);
    const float top = kLogPanel.y + offset_ / MaxOffset() * (kLogPanel.height - height);
    return Box{kLogPanel.Right() - kScrollbarWidth, top, kScrollbarWidth, height};
}

void LogScroll::ScrollTo(float offset) {
    offset_ = std::clamp(offset, 0.0F, MaxOffset());
    // The half unit absorbs rounding, so that a drag to the bottom counts as the end.
    followsEnd_ = offset_ >= MaxOffset() - 0.5F;
}

void LogScroll::ScrollPages(float pages) { ScrollBy(pages * kPage); }

void LogScroll::Press(Point point) {
    const std::optional<Box> thumb = Thumb();
    const bool onScrollbar = thumb && point.x >= thumb->x;
    if (onScrollbar && !thumb->Contains(point)) {
        ScrollPages(point.y < thumb->y ? -1 : 1);
    } else {
        drag_ = Drag{point.y, offset_, onScrollbar};
    }
}

void LogScroll::DragScrollLog(float y) {
    if (!drag_) {
        return;
    }
    const float distance = y - drag_->startY;
    // Dragged text moves with the pointer, so the offset falls as y grows. A thumb moves the other
    // way and faster: with content of 592, 39 units of its 117 scroll 148 of 444.
    if (!drag_->holdsThumb) {
        ScrollTo(drag_->startOffset - distance);
    } else if (const std::optional<Box> thumb = Thumb(); thumb && thumb->height < kLogPanel.height) {
        ScrollTo(drag_->startOffset + distance * MaxOffset() / (kLogPanel.height - thumb->height));
    }
}

float LogScroll::MaxOffset() const { return std::max(contentHeight_ - kVisibleHeight, 0.0F); }

}  // namespace vantral
