/*
 * Keeps the state of the ADVANCED panel, its open list and its last note, and turns mouse, wheel,
 * Escape and D-pad input into changes of the settings. Message routes a left press to Click, which
 * tries the open list, then the panel, then the two controls on the game's screen. Slider changes
 * go through SetSettingValue, while ClickList sets a list choice itself; both finish in ShowNote.
 * View gathers what shows into a comparable value, and takes the time from its caller so that
 * notes can expire.
 */
#include "core/ui/screens/options_overlay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/ui/screens/options_layout.h"
#include "core/win32/sdl/messages.h"
#include "core/win32/sdl/virtual_keys.h"

namespace vantral {
namespace {

constexpr uint32_t kNoteMillis = 4000;
constexpr uint32_t kEmphasisedNoteMillis = 8000;
// A third of a notch moves an open list by one entry, so a full notch moves it by three. Integer
// division drops smaller deltas, and nothing is carried to the next message.
constexpr int kWheelPerEntry = kWheelNotch / 3;

}  // namespace

OptionsOverlay::OptionsOverlay(std::vector<Size> displayModes)
    : resolution_(ResolutionRow(std::move(displayModes))) {}

OptionsView OptionsOverlay::View(uint32_t now) const {
    OptionsView view{panelOpen_, page_, &Rows(), {}, resolution_.choices[resolution_.get()], dropDown_, {}};
    // The rows pointer stays the same while a page is up, so the values are copied: without them a
    // changed setting would leave two views equal.
    for (const SettingRow& row : Rows()) {
        view.values.push_back(row.get());
    }
    // Unsigned subtraction survives the clock's wrap: a note from 0xFFFFFF00 read at 0x00000100 is
    // 512 ms old. An expired note leaves the default one in the view, which makes it differ from
    // the last view and so asks for a redraw.
    if (now - noteTime_ < (note_.emphasised ? kEmphasisedNoteMillis : kNoteMillis)) {
        view.note = note_;
    }
    return view;
}

// Leaves escSwallowed_ alone, so the release of an Escape already claimed is still claimed after
// closing.
void OptionsOverlay::Close() {
    panelOpen_ = false;
    dropDown_.reset();
}

bool OptionsOverlay::Message(uint32_t message, uint32_t wParam, PointF pointer, uint32_t now) {
    switch (message) {
    case kWmLButtonDown:
        if (!Covers(pointer)) {
            return false;
        }
        Click(pointer, now);
        return true;
    case kWmLButtonUp:
    case kWmLButtonDblClk:
    case kWmRButtonDown:
    case kWmRButtonUp: return Covers(pointer);
    case kWmMouseWheel: return Wheel(SignedHighWord(wParam), pointer, now);
    case kWmKeyDown:
    case kWmKeyUp:
    case kWmChar:
    case kWmSysKeyDown: return wParam == kVkEscape && Escape(message);
    default: return false;
    }
}

// Left and right step the slider under the pointer; up and down concern an open list. With five
// slots shown, up scrolls from slot 0 and down from slot 4; on the slots between, the result is
// false and the list stays.
bool OptionsOverlay::PointerPress(Direction direction, PointF pointer, uint32_t now) {
    if (direction == Direction::kLeft || direction == Direction::kRight) {
        const SettingRow* slider = SliderRowAt(pointer);
        if (slider != nullptr) {
            SetSettingValue(*slider, slider->get() + (direction == Direction::kLeft ? -1 : 1), now);
        }
        return slider != nullptr;
    }
    if (!dropDown_) {
        return false;
    }
    // At either end of what is shown, the list moves instead of the pointer.
    DropList& list = dropDown_->list;
    const int slot = list.SlotAt(pointer.y);
    return direction == Direction::kUp ? slot <= 0 && list.ScrollBy(-1)
                                       : slot >= list.Shown() - 1 && list.ScrollBy(1);
}

ClickableRects OptionsOverlay::Clickable() const {
    if (!IsModal()) {
        return {{kAdvancedEntry, kResolutionBox}, false};
    }
    std::vector<Rect> rects;
    // An open list comes before the panel, as in Click, so its slots are then the only targets.
    if (dropDown_) {
        for (int slot = 0; slot < dropDown_->list.Shown(); ++slot) {
            rects.push_back(dropDown_->list.SlotRect(slot));
        }
        return {rects, true};
    }
    for (int index = 0; index < std::ssize(Rows()); ++index) {
        if (Rows()[index].enabled()) {
            rects.push_back(ValueBox(index));
        }
    }
    // ClickPanel tests a tab for each page in pages_, but the tabs here are written out, so a
    // further page needs its tab added.
    rects.insert(rects.end(), {kBackButton, TabRect(0), TabRect(1)});
    return {rects, true};
}

// A disabled row counts as no row. Boxes are 15 high and 17 apart, so a pointer at y 84, between
// row 0 (68 to 83) and row 1 (85 to 100), finds none either.
std::optional<int> OptionsOverlay::RowAt(PointF pointer) const {
    for (int index = 0; index < std::ssize(Rows()); ++index) {
        if (RectContains(ValueBox(index), pointer) && Rows()[index].enabled()) {
            return index;
        }
    }
    return std::nullopt;
}

const SettingRow* OptionsOverlay::SliderRowAt(PointF pointer) const {
    const std::optional<int> index = panelOpen_ && !dropDown_ ? RowAt(pointer) : std::nullopt;
    return index && Rows()[*index].IsSlider() ? &Rows()[*index] : nullptr;
}

bool OptionsOverlay::Covers(PointF pointer) const {
    return IsModal() || RectContains(kAdvancedEntry, pointer) || RectContains(kResolutionBox, pointer);
}

void OptionsOverlay::Click(PointF pointer, uint32_t now) {
    if (dropDown_) {
        ClickList(pointer, now);
    } else if (panelOpen_) {
        ClickPanel(pointer, now);
    } else if (RectContains(kAdvancedEntry, pointer)) {
        panelOpen_ = true;
    } else {
        // Message calls Click only where Covers holds, so with nothing open and the entry ruled
        // out, the pointer must be on the resolution box.
        OpenList(resolution_, kResolutionBox);
    }
}

void OptionsOverlay::ClickPanel(PointF pointer, uint32_t now) {
    if (RectContains(kBackButton, pointer)) {
        panelOpen_ = false;
    }
    for (int page = 0; page < std::ssize(pages_); ++page) {
        if (RectContains(TabRect(page), pointer)) {
            page_ = page;
        }
    }
    // Back and the tabs lie left of the value boxes, so a click on one of them finds no row here.
    const std::optional<int> index = RowAt(pointer);
    if (index && Rows()[*index].IsSlider()) {
        ClickSlider(*index, pointer, now);
    } else if (index) {
        OpenList(Rows()[*index], ValueBox(*index));
    }
}

void OptionsOverlay::ClickSlider(int index, PointF pointer, uint32_t now) {
    const SettingRow& row = Rows()[index];
    const Rect box = ValueBox(index);
    if (RectContains(SliderLeftArrow(box), pointer)) {
        SetSettingValue(row, row.get() - 1, now);
    } else if (RectContains(SliderRightArrow(box), pointer)) {
        SetSettingValue(row, row.get() + 1, now);
    } else {
        // With 10 steps on row 0 a segment is 13 wide and the first starts at 455, so x 482 gives
        // floor(27 / 13) + 1 = 3. Just left of the track, x 454 gives floor(-1 / 13) + 1 = 0;
        // truncation would give 1. The steps must lie between 1 and 130, or the width is zero.
        const Rect first = FirstSliderSegment(box, row.steps);
        SetSettingValue(row, static_cast<int>(std::floor((pointer.x - first.left) / first.Width())) + 1, now);
    }
}

void OptionsOverlay::ClickList(PointF pointer, uint32_t now) {
    // Both names refer into dropDown_ and die with its reset. The row that the pointer leads to
    // belongs to the overlay and outlives it.
    auto& [row, list] = *dropDown_;
    if (!RectContains(list.Bounds(), pointer)) {
        dropDown_.reset();
    } else if (list.OnScrollBar(pointer)) {
        list.ScrollBy(pointer.y < CentreOf(list.Bounds()).y ? -list.Shown() : list.Shown());
    } else if (const std::optional<int> entry = list.EntryAt(pointer.y)) {
        // Setting it may resize the window, which lets further messages in: the list must be gone by then.
        const SettingRow& picked = *row;
        dropDown_.reset();
        picked.set(*entry);
        ShowNote(picked, *entry, now);
    }
}

bool OptionsOverlay::Wheel(int delta, PointF pointer, uint32_t now) {
    if (const SettingRow* slider = SliderRowAt(pointer)) {
        SetSettingValue(*slider, slider->get() + (delta > 0 ? 1 : -1), now);
    } else if (dropDown_) {
        dropDown_->list.ScrollBy(-delta / kWheelPerEntry);
    }
    // Claimed whenever something is open, even if nothing moved, so the wheel does not reach the
    // screen below.
    return IsModal();
}

bool OptionsOverlay::Escape(uint32_t message) {
    if (message == kWmKeyUp) {
        return std::exchange(escSwallowed_, false);
    }
    if (message == kWmKeyDown && IsModal()) {
        // Must run before the reset, since it asks whether a list is open: a press with a list
        // over the panel closes the list and keeps the panel, and the next closes the panel.
        panelOpen_ = panelOpen_ && dropDown_;
        dropDown_.reset();
        escSwallowed_ = true;
    }
    return escSwallowed_;
}

void OptionsOverlay::OpenList(const SettingRow& row, const Rect& box) {
    // Keeps the row's address, so the row must be resolution_ or one from pages_, not a temporary.
    // A copied overlay would point into the first one, hence the deleted copy operations.
    dropDown_ = {&row, DropList::Beside(box, std::ssize(row.choices), row.get())};
}

void OptionsOverlay::SetSettingValue(const SettingRow& row, int value, uint32_t now) {
    value = std::clamp(value, 0, row.steps);
    if (value != row.get()) {
        row.set(value);
    }
    // Reads the value back, so the note tells what is in force. It is shown even when the clamp
    // left nothing to change, which restarts its time.
    ShowNote(row, row.get(), now);
}

void OptionsOverlay::ShowNote(const SettingRow& row, int value, uint32_t now) {
    if (row.noteFor) {
        note_ = row.noteFor(value);
        noteTime_ = now;
    }
}

}  // namespace vantral
