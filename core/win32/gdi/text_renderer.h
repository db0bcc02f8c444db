// Aligns text in a rectangle and paints it, blending each glyph between the text and background colours.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/win32/gdi/bitmap.h"
#include "core/win32/gdi/text_layout.h"

namespace vantral {

// Colours are 0x00BBGGRR, as the game sets them.
struct TextStyle {
    GdiFont font;
    uint32_t textColour;
    uint32_t backgroundColour;
};

// The default one has no pixels, and only lets text be measured.
struct TextTarget {
    const BitmapLayout* layout = nullptr;
    uint8_t* pixels = nullptr;
};

// DrawText: returns the height, and with DT_CALCRECT sizes the rectangle instead of painting.
int GdiDrawText(const TextTarget& target, const TextStyle& style, std::string_view text, Rect& rect,
                uint32_t format);

}  // namespace vantral
