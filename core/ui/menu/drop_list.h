// The geometry of an open drop-down list, which shows up to twelve entries and scrolls through more.
#pragma once

#include <algorithm>
#include <optional>

#include "core/ui/menu/geometry.h"

namespace vantral {

class DropList {
public:
    static constexpr int kMaxShown = 12;

    // Under the box when there is room, else above it; scrolled to bring `current` near the middle.
    static DropList Beside(const Rect& box, int count, int current);
    static DropList Above(const Rect& box, int count);

    const Rect& Bounds() const { return rect_; }
    int Count() const { return count_; }
    int First() const { return first_; }
    int Shown() const { return std::min(count_, kMaxShown); }
    bool Scrolls() const { return count_ > kMaxShown; }

    // A slot is a position in the visible part: slot 0 shows the entry First().
    Rect SlotRect(int slot) const;
    int SlotAt(double y) const;
    std::optional<int> EntryAt(double y) const;
    bool OnScrollBar(PointF point) const;

    // False when the list is already at that end.
    bool ScrollBy(int entries);

    bool operator==(const DropList&) const = default;

private:
    DropList(const Rect& box, int count);

    Rect rect_;
    int count_;
    int first_ = 0;
};

}  // namespace vantral
