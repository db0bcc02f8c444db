// How large text is and where its lines break.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/win32/gdi/gdi_types.h"
#include "core/win32/gdi/text_glyph.h"

namespace vantral {

struct GdiFont {
    int cellHeight = kGlyphRows;
    int ascent = kGlyphAscent;
    int size = kDesignSize;  // Pixels per kDesignSize units of the design grid.
    bool bold = false;
    bool underline = false;
};

// Only the height, the weight and the underline count.
GdiFont FontFromLogFont(const LogFont& logFont);

// The width of a character that starts `pen` pixels into its line. Of the format only DT_EXPANDTABS counts.
int TextAdvance(const GdiFont& font, char character, int pen, uint32_t format);
int TextMeasureRun(const GdiFont& font, std::string_view run, uint32_t format);

struct TextLine {
    std::string text{};
    std::vector<size_t> underlined{};  // The positions that an ampersand marked.
};

// There is always at least one line.
std::vector<TextLine> BreakIntoLines(const GdiFont& font, std::string_view text, int width, uint32_t format);

}  // namespace vantral
