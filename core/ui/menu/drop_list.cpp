/*
 * Works out where an open list lies, which entries it shows and which entry is at a given height.
 * The rectangle is fixed once the list is placed; after that scrolling changes first_ alone, and a
 * slot becomes an entry by adding first_ to it.
 */
#include "core/ui/menu/drop_list.h"

namespace vantral {
namespace {

constexpr int kEntryHeight = 14;
constexpr int kBorder = 1;
constexpr int kScrollBarWidth = 8;
constexpr int kLowestBottom = 476;

}  // namespace

DropList::DropList(const Rect& box, int count) : count_(count) {
    rect_ = RectAt(box.left, box.bottom, box.Width(), Shown() * kEntryHeight + 2 * kBorder);
}

DropList DropList::Beside(const Rect& box, int count, int current) {
    DropList list(box, count);
    // Twelve entries take 12 * 14 + 2 = 170 units, so under a box whose bottom is at 306 the list
    // just fits, and at 307 it goes above.
    if (list.rect_.bottom > kLowestBottom) {
        list = Above(box, count);
    }
    // With 20 entries and current 10 the list starts at entry 4. Near the ends the clamp in
    // ScrollBy wins, so current 19 gives 8 and not 13.
    list.ScrollBy(current - kMaxShown / 2);
    return list;
}

DropList DropList::Above(const Rect& box, int count) {
    DropList list(box, count);
    list.rect_ = MovedDown(list.rect_, box.top - list.rect_.bottom);
    return list;
}

Rect DropList::SlotRect(int slot) const {
    const int top = rect_.top + kBorder + slot * kEntryHeight;
    const int right = rect_.right - kBorder - (Scrolls() ? kScrollBarWidth : 0);
    return {rect_.left + kBorder, top, right, top + kEntryHeight};
}

int DropList::SlotAt(double y) const { return static_cast<int>((y - rect_.top - kBorder) / kEntryHeight); }

std::optional<int> DropList::EntryAt(double y) const {
    const int slot = SlotAt(y);
    if (slot < 0 || slot >= Shown()) {
        return std::nullopt;
    }
    return first_ + slot;
}

bool DropList::OnScrollBar(PointF point) const {
    return Scrolls() && point.x >= rect_.right - kScrollBarWidth;
}

bool DropList::ScrollBy(int entries) {
    const int before = first_;
    first_ = std::clamp(first_ + entries, 0, count_ - Shown());
    return first_ != before;
}

}  // namespace vantral
