/*
 * Draws the menu's buttons, value boxes, lists and pointer onto the painter's canvas. Widgets are
 * painted from back to front, so a later step covers an earlier one. Buttons and list lines work
 * out hover from the painter's pointer, while drop boxes and arrow buttons are told their state by
 * the caller. Values use the row font; button labels use the label font with an ampersand drawn
 * here. Nothing is kept between calls.
 */
#include "core/ui/menu/widgets.h"

#include <algorithm>

namespace vantral {
namespace {

constexpr Colour kArrowColour = 0xFF281E00;
constexpr Colour kArrowHoverColour = 0xFFA8AA00;
constexpr Colour kListColour = 0xFF222200;
constexpr Colour kScrollTrackColour = 0xFF3C3C00;

constexpr int kTextIndent = 4;
// DrawAmpersand starts at the box's top, while font text starts this many rows higher, so that its
// capitals line up with it.
constexpr int kLabelRise = 2;
constexpr int kButtonLabelTop = 6;
constexpr int kMinThumbHeight = 8;
constexpr Size kPlainCursor{2, 8};

// The game's label font has no usable ampersand.
constexpr int kAmpersandAdvance = 9;
constexpr std::string_view ampersandRows[] = {
    "..###...",  //
    ".##.##..",  //
    ".##.##..",  //
    ".##.##..",  //
    "..###...",  //
    ".####.##",  //
    "##.####.",  //
    "##..##..",  //
    "##..###.",  //
    "#######.",  //
    ".###.##.",
};

struct ButtonLook {
    Colour fill;
    Colour outline;
    Colour bottomEdge;
    Colour innerOutline;
    Colour label;
    Colour hoverLabel;
};

// Label and hover label are the same, so a bright button does not change under the pointer.
constexpr ButtonLook kBrightButton{0xFF585C00, kBrightColour, kBrightEdgeColour,
                                   0xFF181808, kBrightColour, kBrightColour};
constexpr ButtonLook kPlainButton{0xFF262800, kGreyedColour, 0xFF4E5000,
                                  0xFF0E0E04, 0xFF808200,    kHighlightColour};

struct DropBoxLook {
    Colour fill;
    Colour outline;
    Colour button;
    Colour text;
};

// In the order of WidgetState.
constexpr DropBoxLook dropBoxLooks[] = {
    {0xFF666703, kFrameColour, kButtonFaceColour, 0xFFF0F096},
    {0xFF666703, kHighlightColour, kButtonFaceColour, kHighlightColour},
    {0xFF333400, kGreyedColour, 0xFF564500, kGreyedColour},
};

void DrawAmpersand(MenuCanvas& canvas, int x, int y, Colour colour) {
    for (const std::string_view row : ampersandRows) {
        for (int column = 0; column < std::ssize(row); ++column) {
            CanvasBlendPixel(canvas, x + column, y, row[column] == '#' ? colour : kTransparent);
        }
        ++y;
    }
}

// Call it only for a list with more entries than it shows, otherwise the travel divides by zero.
// With 30 entries, 10 shown and a track of 100, the thumb is 33 high; at First() = 20 it has moved
// 67 * 20 / 20 = 67 and ends at the track's bottom.
void DrawScrollBar(MenuCanvas& canvas, const DropList& list) {
    const Rect inside = Inset(list.Bounds(), 1);
    const Rect track{inside.right - 6, inside.top, inside.right, inside.bottom};
    const int thumbHeight = std::max(kMinThumbHeight, list.Shown() * track.Height() / list.Count());
    const int travel = (track.Height() - thumbHeight) * list.First() / (list.Count() - list.Shown());
    CanvasFillRect(canvas, track, kScrollTrackColour);
    CanvasFillRect(canvas, RectAt(track.left, track.top + travel, track.Width(), thumbHeight),
                   kButtonFaceColour);
}

}  // namespace

// The cell is centred, then set one row lower: a cell of 10 in a box of 15 starts at 2 + 1 = 3.
void CanvasDrawTextIn(const MenuPainter& painter, const Rect& box, std::string_view text, Colour colour) {
    const RsbFont& font = painter.artwork.ocrb16Font;
    const int y = box.top + (box.Height() - font.CellHeight()) / 2 + 1;
    CanvasDrawText(painter.canvas, font, box.left, y, text, colour);
}

// Text wider than the box sticks out equally on both sides: 130 in a box of 100 starts 15 to the
// left.
void CanvasDrawTextCentred(const MenuPainter& painter, const Rect& box, std::string_view text,
                           Colour colour) {
    Rect textBox = box;
    textBox.left += (box.Width() - TextWidth(painter.artwork.ocrb16Font, text)) / 2;
    CanvasDrawTextIn(painter, textBox, text, colour);
}

// Two passes: the first adds up the width, the second draws. Both take their steps from the same
// advance, or the label would sit off centre. Characters are drawn one by one because an ampersand
// in between comes from DrawAmpersand and not from the font.
void CanvasDrawLabel(const MenuPainter& painter, const Rect& box, std::string_view text, Colour colour) {
    const RsbFont& font = painter.artwork.LabelFont();
    const auto advance = [&font](char character) {
        return character == '&' ? kAmpersandAdvance : font.GlyphOf(character).advance;
    };
    int width = 0;
    for (const char character : text) {
        width += advance(character);
    }
    int x = box.left + (box.Width() - width) / 2;
    for (const char& character : text) {
        if (character == '&') {
            DrawAmpersand(painter.canvas, x, box.top, colour);
        } else {
            CanvasDrawText(painter.canvas, font, x, box.top - kLabelRise, {&character, 1}, colour);
        }
        x += advance(character);
    }
}

void DrawMenuButton(const MenuPainter& painter, const Rect& rect, std::string_view text, bool bright) {
    const ButtonLook& look = bright ? kBrightButton : kPlainButton;
    CanvasFillRect(painter.canvas, rect, look.fill);
    CanvasFrameRect(painter.canvas, rect, look.outline);
    // Painted over the outline's bottom row, but one pixel short at each end, so the corners keep
    // the outline's colour.
    CanvasFillRect(painter.canvas, RectAt(rect.left + 1, rect.bottom - 1, rect.Width() - 2, 1),
                   look.bottomEdge);
    CanvasFrameRect(painter.canvas, Inset(rect, 2), look.innerOutline);
    CanvasDrawLabel(painter, MovedDown(rect, kButtonLabelTop), text,
                    RectContains(rect, painter.pointer) ? look.hoverLabel : look.label);
}

void DrawDropBox(const MenuPainter& painter, const Rect& rect, std::string_view text, WidgetState state) {
    const DropBoxLook& look = dropBoxLooks[static_cast<int>(state)];
    const Rect button = RectAt(rect.right - 14, rect.top + 1, 13, rect.Height() - 2);
    CanvasFillRect(painter.canvas, rect, look.fill);
    CanvasFrameRect(painter.canvas, rect, look.outline);
    CanvasFillRect(painter.canvas, button, look.button);
    // Each row is one pixel shorter at both ends: 9, 7, 5, 3, 1. The next width would be -1, which
    // ends the loop and leaves an arrow of five rows pointing down.
    for (Rect line = RectAt(button.left + 2, button.top + 4, 9, 1); line.Width() > 0;
         line = {line.left + 1, line.bottom, line.right - 1, line.bottom + 1}) {
        CanvasFillRect(painter.canvas, line, kArrowColour);
    }
    CanvasDrawTextIn(painter, {rect.left + kTextIndent, rect.top, rect.right, rect.bottom}, text, look.text);
}

void DrawArrowButton(const MenuPainter& painter, const Rect& rect, Direction direction, bool highlighted) {
    constexpr int kArrowLength = 4;
    constexpr int kTipMargin = 3;
    CanvasFillRect(painter.canvas, rect, highlighted ? kArrowHoverColour : kButtonFaceColour);
    CanvasFrameRect(painter.canvas, rect, highlighted ? kHighlightColour : kFrameColour);
    // Columns from the tip outwards are 1, 3, 5 and 7 high, each centred on the same row. For the
    // right arrow x runs backwards from the right edge, which mirrors the shape.
    for (int fromTip = 0; fromTip < kArrowLength; ++fromTip) {
        const int x = direction == Direction::kLeft ? rect.left + kTipMargin + fromTip
                                                    : rect.right - 1 - kTipMargin - fromTip;
        const int y = rect.top + rect.Height() / 2 - fromTip;
        CanvasFillRect(painter.canvas, RectAt(x, y, 1, 2 * fromTip + 1), kArrowColour);
    }
}

// Entries must hold every index from First() to First() + Shown() - 1; current is an index into
// entries, not a slot.
void DrawDropDown(const MenuPainter& painter, const DropList& list, std::span<const std::string> entries,
                  int current) {
    const Rect& rect = list.Bounds();
    CanvasFillRect(painter.canvas, rect, kListColour);
    CanvasFrameRect(painter.canvas, rect, kFrameColour);
    for (int slot = 0; slot < list.Shown(); ++slot) {
        const Rect slotRect = list.SlotRect(slot);
        const Rect line{rect.left, slotRect.top, rect.right, slotRect.bottom};
        if (RectContains(line, painter.pointer) && !list.OnScrollBar(painter.pointer)) {
            CanvasFillRect(painter.canvas, {line.left + 1, line.top, line.right - 1, line.bottom},
                           kDimColour);
        }
        const int entry = list.First() + slot;
        CanvasDrawTextIn(painter, {line.left + kTextIndent, line.top, line.right, line.bottom},
                         entries[entry], entry == current ? kHighlightColour : kRowTextColour);
    }
    // Last, so that the bar covers long entries and the hover band.
    if (list.Scrolls()) {
        DrawScrollBar(painter.canvas, list);
    }
}

// The pointer is the cursor's top left corner, and the size must be the one CanvasDrawCursor uses.
// Edges that only meet do not count: a cursor 2 wide at x = 10 misses a rectangle starting at 12.
bool CursorTouchesRect(const MenuPainter& painter, const Rect& rect) {
    const RsbImage& picture = painter.artwork.cursorPicture;
    const Size cursor = picture.Loaded() ? Size{picture.width, picture.height} : kPlainCursor;
    const PointF at = painter.pointer;
    return at.x + cursor.width > rect.left && at.x < rect.right && at.y + cursor.height > rect.top &&
           at.y < rect.bottom;
}

void CanvasDrawCursor(const MenuPainter& painter) {
    if (painter.pointerDrawn) {
        return;
    }
    const Point at = Truncated(painter.pointer);
    if (painter.artwork.cursorPicture.Loaded()) {
        CanvasDrawImage(painter.canvas, painter.artwork.cursorPicture, at.x, at.y);
    } else {
        CanvasFillRect(painter.canvas, RectAt(at, kPlainCursor), kHighlightColour);
    }
}

}  // namespace vantral
