/*
 * Draws the column of go-code buttons and tells which of them a point hits. Drawing and hit
 * testing both take their rectangles from ButtonRect, so the picture and the reaction to the
 * pointer stay in step. The rows come from goCodeRows, and a row's index is what GoCodeRowAt
 * returns and DrawGoCodePanel takes as `selected`.
 */
#include "core/ui/screens/gocode_panel.h"

#include <cmath>

#include "core/ui/menu/widgets.h"

namespace vantral {
namespace {

constexpr Rect kPanel = RectAt(0, 0, kGoCodePanelSize.width, kGoCodePanelSize.height);
constexpr Colour kPanelColour = 0xC8121200;
constexpr Colour kPressedFaceColour = 0xFF363800;
constexpr Colour kPressedShadowColour = 0xFF141400;

// Rows are 26 units apart and 22 high, which leaves gaps of 4. Row 5 runs from 138 to 160, so the
// six rows keep a margin of 8 in a panel 168 high; a seventh needs a taller panel.
Rect ButtonRect(int row) { return RectAt(8, 8 + 26 * row, 134, 22); }

void DrawPressedButton(const MenuPainter& painter, const Rect& rect, std::string_view label) {
    const Rect face = Inset(rect, 1);
    CanvasFillRect(painter.canvas, face, kPressedFaceColour);
    CanvasFrameRect(painter.canvas, rect, kBrightColour);
    CanvasFillRect(painter.canvas, RectAt(face.left, face.top, face.Width(), 1), kPressedShadowColour);
    CanvasFillRect(painter.canvas, RectAt(face.left, face.top, 1, face.Height()), kPressedShadowColour);
    CanvasFillRect(painter.canvas, RectAt(face.left, face.bottom - 1, face.Width(), 1), kBrightEdgeColour);
    CanvasDrawLabel(painter, RectAt(rect.left + 1, rect.top + 7, rect.Width(), rect.Height()), label, kWhite);
}

}  // namespace

std::optional<int> GoCodeRowAt(PointF point) {
    for (int row = 0; row < std::ssize(goCodeRows); ++row) {
        // The point 0.5,0.5 becomes 75,84, which falls between rows 2 and 3 and hits nothing.
        if (RectContains(ButtonRect(row), PointF{point.x * kPanel.Width(), point.y * kPanel.Height()})) {
            return row;
        }
    }
    return std::nullopt;
}

RsbImage DrawGoCodePanel(const MenuArtwork& artwork, std::optional<int> selected, float scale) {
    MenuCanvas canvas;
    ResizeMenuCanvas(canvas, std::lround(kMenuWidth * scale), std::lround(kMenuHeight * scale));
    CanvasFillRect(canvas, kPanel, kPanelColour);
    CanvasFrameRect(canvas, kPanel, kGreyedColour);
    const MenuPainter painter{canvas, artwork, {}};
    for (int row = 0; row < std::ssize(goCodeRows); ++row) {
        // An empty `selected` equals no row, so no button is drawn pressed.
        if (row == selected) {
            DrawPressedButton(painter, ButtonRect(row), goCodeRows[row].label);
        } else {
            DrawMenuButton(painter, ButtonRect(row), goCodeRows[row].label, true);
        }
    }
    return CanvasCopyRect(canvas, kPanel);
}

}  // namespace vantral
