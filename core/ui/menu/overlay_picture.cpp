/*
 * Draws the overlay for the title, Options or remap screen into one canvas that it keeps, and
 * separately the small picture of the frame counter. Show compares the wanted content with what
 * was drawn last and does nothing if they are equal; else it sizes the canvas, picks the drawing
 * routine by the kind of view and remembers the content.
 */
#include "core/ui/menu/overlay_picture.h"

#include <utility>

#include "common/text.h"
#include "core/platform/process.h"
#include "core/ui/screens/clean_panel.h"
#include "core/ui/screens/options_drawing.h"
#include "core/ui/screens/remap_drawing.h"

namespace vantral {
namespace {

constexpr Point kVersionPosition{129, 469};
constexpr Colour kVersionColour = 0xFFDEDEDE;
constexpr int kBoldFromHeight = 900;

constexpr Size kFpsSize{96, 20};
constexpr int kFpsRightMargin = 4;

void DrawVersion(const MenuPainter& painter) {
    MenuCanvas& canvas = painter.canvas;
    ClearMenuCanvas(canvas);
    const std::string text = FormatToString("Vantral v%s", kProgramVersion);
    const int passes = canvas.height >= kBoldFromHeight ? 2 : 1;
    // From 900 rows up the text is drawn again one output pixel to the right, which thickens it.
    // The loop counts in the canvas itself and leaves xShift at the number of passes, so without
    // the reset below later drawing would be shifted.
    for (canvas.xShift = 0; canvas.xShift < passes; ++canvas.xShift) {
        CanvasDrawText(canvas, painter.artwork.defaultFont, kVersionPosition.x, kVersionPosition.y, text,
                       kVersionColour);
    }
    canvas.xShift = 0;
}

RsbImage Magnified(const RsbImage& image, int scale) {
    RsbImage magnified{image.width * scale, image.height * scale, {}};
    for (int y = 0; y < magnified.height; ++y) {
        for (int x = 0; x < magnified.width; ++x) {
            // Integer division repeats each source pixel in both directions: at scale 2, columns 4
            // and 5 both read column 2.
            magnified.pixels.push_back(image.At(x / scale, y / scale));
        }
    }
    return magnified;
}

}  // namespace

bool OverlayPicture::Show(const MenuArtwork& artwork, OverlayContent content) {
    if (content == shown_) {
        return false;
    }
    ResizeMenuCanvas(canvas_, content.size.width, content.size.height);
    const MenuPainter painter{canvas_, artwork, content.pointer, content.pointerDrawn};
    const auto* options = std::get_if<OptionsView>(&content.view);
    if (options != nullptr && options->panelOpen) {
        DrawAdvancedPage(painter, *options, PanelBackground(artwork));
    } else if (options != nullptr) {
        DrawOptionsAdditions(painter, *options);
    } else if (const auto* remap = std::get_if<RemapView>(&content.view)) {
        DrawRemapAdditions(painter, *remap);
    } else {
        DrawVersion(painter);
    }
    shown_ = std::move(content);
    return true;
}

const RsbImage& OverlayPicture::PanelBackground(const MenuArtwork& artwork) {
    if (!cleanPanelPicture_.Loaded()) {
        cleanPanelPicture_ = MakeCleanPanelPicture(artwork);
    }
    // The cleaned picture does not depend on the canvas size, so a resize repeats the scaling
    // alone.
    if (scaledPanelPicture_.width != canvas_.width || scaledPanelPicture_.height != canvas_.height) {
        scaledPanelPicture_ = ScalePicture(cleanPanelPicture_, canvas_.width, canvas_.height);
    }
    return scaledPanelPicture_;
}

RsbImage DrawFpsDigits(const RsbFont& font, int fps, int scale) {
    const std::string text = FormatToString("FPS %d", fps);
    // A text 60 units wide starts at 96 - 4 - 60 = 32, so its right edge stays put as the number
    // of digits changes.
    const int x = kFpsSize.width - kFpsRightMargin - TextWidth(font, text);
    const int y = (kFpsSize.height - font.CellHeight()) / 2 + 1;
    MenuCanvas canvas;
    // At this size a unit is one pixel, so the copy below is exactly 96 x 20 and the scaling is
    // left to Magnified.
    ResizeMenuCanvas(canvas, kMenuWidth, kMenuHeight);
    CanvasDrawText(canvas, font, x + 1, y + 1, text, kBlack);
    CanvasDrawText(canvas, font, x, y, text, kHighlightColour);
    return Magnified(CanvasCopyRect(canvas, RectAt(0, 0, kFpsSize.width, kFpsSize.height)), scale);
}

}  // namespace vantral
