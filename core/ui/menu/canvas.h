// The software picture that everything added to the game's menus is drawn into. It has the size of the game
// picture on the screen but is addressed in menu units, so the additions are sharp and still line up.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "core/ui/menu/colours.h"
#include "core/ui/menu/geometry.h"
#include "core/ui/menu/rsb_font.h"
#include "core/ui/menu/rsb_image.h"

namespace vantral {

struct MenuCanvas {
    int width = 0;
    int height = 0;
    std::vector<Colour> pixels;
    // The output column and row at which each menu unit starts.
    std::array<int, kMenuWidth + 1> columnStart{};
    std::array<int, kMenuHeight + 1> rowStart{};
    // Moves all drawing right by this many output pixels, for the second pass of bold text.
    int xShift = 0;
};

// Sizes are kept between 640 x 480 and 4096 x 3072. A change of size clears the canvas.
void ResizeMenuCanvas(MenuCanvas& canvas, int width, int height);
void ClearMenuCanvas(MenuCanvas& canvas);

// All drawing is clipped to the canvas and blended by the colour's alpha.
void CanvasFillRect(MenuCanvas& canvas, const Rect& rect, Colour colour);
void CanvasBlendPixel(MenuCanvas& canvas, int x, int y, Colour colour);
void CanvasFrameRect(MenuCanvas& canvas, const Rect& rect, Colour colour);
void CanvasDrawImage(MenuCanvas& canvas, const RsbImage& image, int x, int y);
// Draws the part `source` of the image, which must lie inside it, with its corner at (x, y).
void CanvasDrawImage(MenuCanvas& canvas, const RsbImage& image, const Rect& source, int x, int y);
void CanvasDrawText(MenuCanvas& canvas, const RsbFont& font, int x, int y, std::string_view text,
                    Colour colour);

// The output pixels under a rectangle of menu units that lies inside the canvas.
RsbImage CanvasCopyRect(const MenuCanvas& canvas, const Rect& rect);

}  // namespace vantral
