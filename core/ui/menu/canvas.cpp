/*
 * Draws rectangles, images and text into a pixel buffer whose size follows the screen while
 * callers think in 640 x 480 units. Two tables give the output pixel at which each unit starts,
 * and ResizeMenuCanvas must have filled them before anything is drawn or copied. Frames, images
 * and text all end up in CanvasFillRect, which alone does the clipping, the mapping from units to
 * pixels and the choice between filling and blending.
 */
#include "core/ui/menu/canvas.h"

#include <algorithm>
#include <span>

namespace vantral {
namespace {

constexpr int kMaxCanvasWidth = 4096;
constexpr int kMaxCanvasHeight = 3072;
constexpr int kOpaque = 255;

void SpreadUnits(std::span<int> starts, int outputSize) {
    // The table has one entry more than there are units, so the last holds the output size and
    // unit n ends where n + 1 starts. With 1024 columns for 640 units, units 0 to 3 start at 0, 1,
    // 3 and 4: widths differ by a pixel but leave no gaps.
    const int units = static_cast<int>(starts.size()) - 1;
    for (int unit = 0; unit <= units; ++unit) {
        starts[unit] = unit * outputSize / units;
    }
}

// Colours come out multiplied by their alpha: white with alpha 128 over a transparent pixel gives
// 128 in all four channels.
Colour Blend(Colour source, Colour target) {
    const int alpha = Alpha(source);
    const auto mix = [alpha](int over, int under) {
        return (over * alpha + under * (kOpaque - alpha)) / kOpaque;
    };
    return MakeColour(mix(Red(source), Red(target)), mix(Green(source), Green(target)),
                      mix(Blue(source), Blue(target)), mix(kOpaque, Alpha(target)));
}

}  // namespace

void ResizeMenuCanvas(MenuCanvas& canvas, int width, int height) {
    // The lower limit gives each unit at least one output pixel, so lines one unit thin cannot
    // vanish.
    width = std::clamp(width, kMenuWidth, kMaxCanvasWidth);
    height = std::clamp(height, kMenuHeight, kMaxCanvasHeight);
    // With the size unchanged the old pixels stay, so a caller that wants a blank canvas must
    // clear it.
    if (width == canvas.width && height == canvas.height) {
        return;
    }
    canvas.width = width;
    canvas.height = height;
    canvas.pixels.assign(static_cast<size_t>(width) * height, kTransparent);
    SpreadUnits(canvas.columnStart, width);
    SpreadUnits(canvas.rowStart, height);
}

void ClearMenuCanvas(MenuCanvas& canvas) { std::ranges::fill(canvas.pixels, kTransparent); }

void CanvasFillRect(MenuCanvas& canvas, const Rect& rect, Colour colour) {
    const Rect clipped = Intersection(rect, {0, 0, kMenuWidth, kMenuHeight});
    if (clipped.Empty() || Alpha(colour) == 0) {
        return;
    }
    // Clipping was done in units, before the shift, so a shifted rectangle at the right edge could
    // run past its row; min() stops it at canvas.width.
    const int left = std::min(canvas.columnStart[clipped.left] + canvas.xShift, canvas.width);
    const int right = std::min(canvas.columnStart[clipped.right] + canvas.xShift, canvas.width);
    const int bottom = canvas.rowStart[clipped.bottom];
    for (int row = canvas.rowStart[clipped.top]; row < bottom; ++row) {
        const std::span pixels = std::span(canvas.pixels).subspan(row * canvas.width + left, right - left);
        if (Alpha(colour) == kOpaque) {
            std::ranges::fill(pixels, colour);
            continue;
        }
        for (Colour& pixel : pixels) {
            pixel = Blend(colour, pixel);
        }
    }
}

void CanvasBlendPixel(MenuCanvas& canvas, int x, int y, Colour colour) {
    CanvasFillRect(canvas, RectAt(x, y, 1, 1), colour);
}

void CanvasFrameRect(MenuCanvas& canvas, const Rect& rect, Colour colour) {
    CanvasFillRect(canvas, RectAt(rect.left, rect.top, rect.Width(), 1), colour);
    CanvasFillRect(canvas, RectAt(rect.left, rect.bottom - 1, rect.Width(), 1), colour);
    CanvasFillRect(canvas, RectAt(rect.left, rect.top, 1, rect.Height()), colour);
    CanvasFillRect(canvas, RectAt(rect.right - 1, rect.top, 1, rect.Height()), colour);
}

void CanvasDrawImage(MenuCanvas& canvas, const RsbImage& image, int x, int y) {
    CanvasDrawImage(canvas, image, RectAt(0, 0, image.width, image.height), x, y);
}

void CanvasDrawImage(MenuCanvas& canvas, const RsbImage& image, const Rect& source, int x, int y) {
    for (int row = 0; row < source.Height(); ++row) {
        for (int column = 0; column < source.Width(); ++column) {
            // One image pixel fills one menu unit, which may be several output pixels; a
            // transparent one leaves the canvas as it was.
            CanvasBlendPixel(canvas, x + column, y + row, image.At(source.left + column, source.top + row));
        }
    }
}

void CanvasDrawText(MenuCanvas& canvas, const RsbFont& font, int x, int y, std::string_view text,
                    Colour colour) {
    for (const char character : text) {
        const Glyph& glyph = font.GlyphOf(character);
        for (const Rect& run : glyph.ink) {
            // Runs are relative to the glyph's cell, so y is the top of the cell and not the
            // baseline.
            CanvasFillRect(canvas, RectAt(x + run.left, y + run.top, run.Width(), 1), colour);
        }
        x += glyph.advance;
    }
}

RsbImage CanvasCopyRect(const MenuCanvas& canvas, const Rect& rect) {
    const int left = canvas.columnStart[rect.left];
    const int top = canvas.rowStart[rect.top];
    RsbImage copy{canvas.columnStart[rect.right] - left, canvas.rowStart[rect.bottom] - top, {}};
    for (int row = top; row < top + copy.height; ++row) {
        const std::span pixels = std::span(canvas.pixels).subspan(row * canvas.width + left, copy.width);
        copy.pixels.insert(copy.pixels.end(), pixels.begin(), pixels.end());
    }
    return copy;
}

}  // namespace vantral
