// The scrolling of the log panel, in the units of layout.h.
#pragma once

#include <optional>

#include "setup/window/layout.h"

namespace vantral {

class LogScroll {
public:
    // Told at every frame, as lines come and go.
    void SetContentHeight(float height);

    [[nodiscard]] float Offset() const { return offset_; }
    // Nothing while the whole log fits.
    [[nodiscard]] std::optional<Box> Thumb() const;

    // Whoever scrolls to the end stays there as the log grows.
    void ScrollTo(float offset);
    void ScrollBy(float distance) { ScrollTo(offset_ + distance); }
    void ScrollPages(float pages);
    void FollowEnd() { followsEnd_ = true; }

    // A press inside the panel pages, or starts to drag the thumb or the text.
    void Press(Point point);
    void DragScrollLog(float y);
    void Release() { drag_.reset(); }

private:
    struct Drag {
        float startY;
        float startOffset;
        bool holdsThumb;
    };

    [[nodiscard]] float MaxOffset() const;

    float contentHeight_ = 0;
    float offset_ = 0;
    bool followsEnd_ = false;
    std::optional<Drag> drag_;
};

}  // namespace vantral
