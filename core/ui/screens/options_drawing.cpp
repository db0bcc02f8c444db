/*
 * Paints the additions to the Options screen in two forms: a few pieces on an otherwise clear
 * canvas, or the whole ADVANCED page over a background. Both read the state from an OptionsView
 * and change nothing in it. Later drawing covers earlier drawing, so both paint the open list
 * after the other widgets and the cursor last. Hover colours go through Hovers, which turns them
 * off while a list is open.
 */
#include "core/ui/screens/options_drawing.h"

#include <algorithm>

#include "core/ui/screens/options_layout.h"

namespace vantral {
namespace {

constexpr std::string_view kAdvanced = "ADVANCED";
constexpr std::string_view tabNames[] = {"GENERAL", "CONTROLS"};

// Pieces of the Options picture. Its last entry has a connector at its right end, which ours must not have.
constexpr Rect kLastGameEntry{30, 307, 257, 333};
// A strip one row high and four columns wide, from the right end of the same entry at a height
// where the connector is absent.
constexpr Rect kPlainEntryEnd{253, 317, 257, 318};
// The strip is repeated over the top 15 of the entry's 26 rows.
constexpr int kEntryEndRows = 15;
constexpr Rect kTabConnector{254, 104, 282, 108};

constexpr Point kHeadingStart{27, 20};
constexpr int kHeadingSpacing = 8;
constexpr int kRowLabelLeft = 293;
constexpr int kNoteTop = 426;

constexpr Colour kHeadingColour = 0xFF23222A;
constexpr Colour kHeadingEdgeColour = 0xFFB4B428;
constexpr Colour kSliderTrackColour = 0xFF161400;
constexpr Colour kEmptySegmentColour = 0xFF464600;
constexpr Colour kEmphasisColour = 0xFF28C8FF;
constexpr Colour kBackFillColour = 0xFF5A5D00;
constexpr Colour kBackLabelColour = 0xFFDEE178;

// Nothing behind an open list reacts to the pointer.
bool Hovers(const MenuPainter& painter, const OptionsView& view, const Rect& rect) {
    return !view.dropDown && RectContains(rect, painter.pointer);
}

void DrawOpenList(const MenuPainter& painter, const OptionsView& view) {
    if (view.dropDown) {
        const auto& [row, list] = *view.dropDown;
        DrawDropDown(painter, list, row->choices, row->get());
    }
}

// Dark letters with a light edge on their left and lower sides, like the game's own headings.
void DrawHeading(const MenuPainter& painter) {
    const RsbFont& font = painter.artwork.impact24Font;
    const auto [left, y] = kHeadingStart;
    int x = left;
    for (const char& character : kAdvanced) {
        const std::string_view letter(&character, 1);
        // Both edge copies come before the dark letter, which must lie on top. The text is drawn
        // letter by letter to widen the spacing: a letter 12 wide moves the next one by 20.
        CanvasDrawText(painter.canvas, font, x - 1, y, letter, kHeadingEdgeColour);
        CanvasDrawText(painter.canvas, font, x, y + 1, letter, kHeadingEdgeColour);
        CanvasDrawText(painter.canvas, font, x, y, letter, kHeadingColour);
        x += TextWidth(font, letter) + kHeadingSpacing;
    }
}

void DrawTabs(const MenuPainter& painter, const OptionsView& view) {
    for (int page = 0; page < std::ssize(tabNames); ++page) {
        // The open page's tab keeps its own colour even under the pointer.
        const Colour otherColour = Hovers(painter, view, TabRect(page)) ? kHighlightColour : kDimColour;
        CanvasDrawTextCentred(painter, Inset(TabRect(page), 1), tabNames[page],
                              page == view.page ? kEntryTextColour : otherColour);
    }
    CanvasFrameRect(painter.canvas, kPanelFrame, kFrameColour);
    // Comes after the frame so that the connector covers the frame's line where they overlap. Page
    // 0 has it at the height it has in the picture, and each further page moves it down by
    // kTabPitch.
    CanvasDrawImage(painter.canvas, painter.artwork.optionsPicture, kTabConnector, kTabConnector.left,
                    kTabConnector.top + kTabPitch * view.page);
}

// `value` is the number of filled segments: with 10 steps, a value of 3 fills segments 0 to 2, and
// 0 leaves the slider empty.
void DrawSlider(const MenuPainter& painter, const Rect& box, int steps, int value, bool hover) {
    CanvasFillRect(painter.canvas, box, kSliderTrackColour);
    for (const auto& [arrow, direction] :
         {std::pair(SliderLeftArrow(box), Direction::kLeft), {SliderRightArrow(box), Direction::kRight}}) {
        // A disabled row passes `hover` as false, so its arrows do not light up either.
        DrawArrowButton(painter, arrow, direction, hover && RectContains(arrow, painter.pointer));
    }
    const Rect first = FirstSliderSegment(box, steps);
    const Colour filledColour = hover ? kHighlightColour : kBrightColour;
    for (int segment = 0; segment < steps; ++segment) {
        CanvasFillRect(
            painter.canvas,
            RectAt(first.left + segment * first.Width(), first.top, first.Width() - 1, first.Height()),
            segment < value ? filledColour : kEmptySegmentColour);
    }
}

// `index` selects the row, its value and its box alike, so view.values needs an entry for each
// row. For a row that is not a slider the value is an index into its choices and must be within
// them.
void DrawRow(const MenuPainter& painter, const OptionsView& view, int index) {
    const SettingRow& row = (*view.rows)[index];
    const int value = view.values[index];
    const Rect box = ValueBox(index);
    const bool enabled = row.enabled();
    // The label lights up with the pointer anywhere along the row, across the full width of the
    // panel frame; a drop box does so only with the pointer on the box itself.
    const bool hover =
        enabled && Hovers(painter, view, {kPanelFrame.left, box.top, kPanelFrame.right, box.bottom});
    const Colour labelColour = hover ? kHighlightColour : kRowTextColour;
    CanvasDrawTextIn(painter, {kRowLabelLeft, box.top, box.left, box.bottom}, row.label,
                     enabled ? labelColour : kGreyedColour);
    if (row.IsSlider()) {
        DrawSlider(painter, box, row.steps, value, hover);
    } else {
        DrawDropBox(painter, box, row.choices[value],
                    enabled ? HoverIf(Hovers(painter, view, box)) : WidgetState::kDisabled);
    }
}

void DrawBackButton(const MenuPainter& painter, const OptionsView& view) {
    CanvasFillRect(painter.canvas, kBackButton, kBackFillColour);
    CanvasFrameRect(painter.canvas, kBackButton, kFrameColour);
    CanvasDrawTextCentred(painter, kBackButton, "BACK",
                          Hovers(painter, view, kBackButton) ? kHighlightColour : kBackLabelColour);
}

}  // namespace

void DrawOptionsAdditions(const MenuPainter& painter, const OptionsView& view) {
    const RsbImage& picture = painter.artwork.optionsPicture;
    ClearMenuCanvas(painter.canvas);
    CanvasDrawImage(painter.canvas, picture, kLastGameEntry, kAdvancedEntry.left, kAdvancedEntry.top);
    for (int row = 0; row < kEntryEndRows; ++row) {
        // Covers the connector that came along with the copied entry. The strip keeps its x from
        // the picture, so this fits only while kAdvancedEntry has the same left edge as
        // kLastGameEntry.
        CanvasDrawImage(painter.canvas, picture, kPlainEntryEnd, kPlainEntryEnd.left,
                        kAdvancedEntry.top + row);
    }
    CanvasDrawTextCentred(painter, kAdvancedEntry, kAdvanced,
                          Hovers(painter, view, kAdvancedEntry) ? kHighlightColour : kEntryTextColour);
    DrawDropBox(painter, kResolutionBox, view.resolution, HoverIf(Hovers(painter, view, kResolutionBox)));
    DrawOpenList(painter, view);
    // The cursor is painted only where it meets something drawn here or while a list is open;
    // elsewhere the canvas stays clear.
    if (view.dropDown || CursorTouchesRect(painter, kAdvancedEntry) ||
        CursorTouchesRect(painter, kResolutionBox)) {
        CanvasDrawCursor(painter);
    }
}

void DrawAdvancedPage(const MenuPainter& painter, const OptionsView& view, const RsbImage& background) {
    // Overwrites the previous picture, so the canvas needs no clearing. The copy does not check
    // sizes: a background with more pixels than the canvas would write past its end.
    std::ranges::copy(background.pixels, painter.canvas.pixels.begin());
    DrawHeading(painter);
    DrawTabs(painter, view);
    for (int index = 0; index < std::ssize(*view.rows); ++index) {
        DrawRow(painter, view, index);
    }
    CanvasDrawText(painter.canvas, painter.artwork.ocrb16Font, kRowLabelLeft, kNoteTop, view.note.text,
                   view.note.emphasised ? kEmphasisColour : kGreyedColour);
    DrawBackButton(painter, view);
    // An open list may reach over rows below its own and over the BACK button, so it has to wait
    // until they are drawn.
    DrawOpenList(painter, view);
    CanvasDrawCursor(painter);
}

}  // namespace vantral
