/*
 * Turns a requested font height into a pixel size and splits text into lines that fit a width. The
 * size scales the measures of the design grid, and every width is built from the scaled advances.
 * Text is cut first at its own line ends, where the ampersands are taken out too, and then between
 * words if word break is asked for. Runs are measured from left to right, because the width of an
 * expanded tab depends on where it starts.
 */
#include "core/win32/gdi/text_layout.h"

#include <algorithm>

namespace vantral {
namespace {

constexpr int kLightestBoldWeight = 600;

// At the design size, in pixels.
constexpr int kCharacterHeight = 11;
constexpr int kCellHeight = 12;
constexpr int kAverageAdvance = 6;

constexpr int kCharactersPerTab = 8;

// The upper limit keeps all the arithmetic within 32 bits.
constexpr int64_t kLeastCharacterHeight = 4;
constexpr int64_t kMostCharacterHeight = 4096;

// Rounds to the nearest pixel: at size 24, 11 units come to 16.5 pixels and give 17.
int Scaled(int designUnits, int size) { return (designUnits * size + kDesignSize / 2) / kDesignSize; }

int SizeForHeight(int64_t height) {
    if (height == 0) {
        return kDesignSize;
    }
    // A negative height is that of the characters, a positive one that of the whole cell. So 12
    // and -11 both ask for characters of 11 pixels, which is size 16. In 64 bits the negation
    // cannot overflow.
    const int64_t asked = height < 0 ? -height : height * kCharacterHeight / kCellHeight;
    const int characterHeight =
        static_cast<int>(std::clamp(asked, kLeastCharacterHeight, kMostCharacterHeight));
    return (characterHeight * kDesignSize + kCharacterHeight / 2) / kCharacterHeight;
}

int ScaledAdvance(const GdiFont& font, int designUnits) {
    const int advance = Scaled(designUnits, font.size);
    // Bold strokes are a pixel wider, so the advance grows with them, but a character without
    // width stays without.
    return font.bold && advance != 0 ? advance + 1 : advance;
}

// Starts with one line, so empty text still gives one, and text that ends in a line break gives an
// empty last line.
std::vector<TextLine> SplitAtLineEnds(std::string_view text, uint32_t format) {
    std::vector<TextLine> lines(1);
    for (size_t at = 0; at < text.size(); ++at) {
        const std::string_view rest = text.substr(at);
        TextLine& line = lines.back();
        if (rest.front() == '&' && (format & kDtNoPrefix) == 0) {
            if (rest.starts_with("&&")) {
                // A doubled ampersand stands for one literal ampersand, and the step skips its
                // second half.
                line.text += text[++at];
            } else if ((format & kDtHidePrefix) == 0) {
                // The size so far is the index of the next character: "a&b" becomes "ab" with
                // position 1 marked.
                line.underlined.push_back(line.text.size());
            }
        } else if ((rest.front() == '\r' || rest.front() == '\n') && (format & kDtSingleLine) == 0) {
            at += rest.starts_with("\r\n") ? 1 : 0;
            lines.emplace_back();
        } else {
            line.text += rest.front();
        }
    }
    return lines;
}

// Breaks after the last space that fits, or where there is none inside the word.
void AppendWrapped(std::vector<TextLine>& lines, const GdiFont& font, std::string_view text, int width,
                   uint32_t format) {
    std::string piece;
    size_t breakPoint = 0;
    for (const char character : text) {
        piece += character;
        if (character == ' ') {
            breakPoint = piece.size();
        }
        // The whole piece is measured anew, since tabs depend on what precedes them. A single
        // character is kept even if it is too wide, or a cut without a space would be at 0 and
        // take nothing off.
        if (piece.size() > 1 && TextMeasureRun(font, piece, format) > width) {
            const size_t cut = breakPoint != 0 ? breakPoint : piece.size() - 1;
            // For a piece of spaces alone the search gives npos, and adding one wraps it to 0, an
            // empty line.
            const size_t withoutSpaces = piece.find_last_not_of(' ', cut - 1) + 1;
            lines.push_back({piece.substr(0, withoutSpaces)});
            piece.erase(0, cut);
            breakPoint = 0;
        }
    }
    lines.push_back({piece});
}

}  // namespace

GdiFont FontFromLogFont(const LogFont& logFont) {
    const int size = SizeForHeight(logFont.height);
    return {
        .cellHeight = Scaled(kGlyphRows, size),
        .ascent = Scaled(kGlyphAscent, size),
        .size = size,
        .bold = logFont.weight >= kLightestBoldWeight,
        .underline = logFont.underline != 0,
    };
}

int TextAdvance(const GdiFont& font, char character, int pen, uint32_t format) {
    if (character == '\t' && (format & kDtExpandTabs) != 0) {
        const int tabWidth = ScaledAdvance(font, kAverageAdvance) * kCharactersPerTab;
        // Advances to the next multiple of the tab width. At the design size that is 48 pixels, so
        // a tab at pen 50 is 46 wide, and one at 48 takes the full 48.
        return tabWidth - pen % tabWidth;
    }
    return ScaledAdvance(font, GlyphOf(character).advance);
}

int TextMeasureRun(const GdiFont& font, std::string_view run, uint32_t format) {
    int pen = 0;
    for (const char character : run) {
        pen += TextAdvance(font, character, pen, format);
    }
    return pen;
}

std::vector<TextLine> BreakIntoLines(const GdiFont& font, std::string_view text, int width, uint32_t format) {
    std::vector<TextLine> lines = SplitAtLineEnds(text, format);
    if ((format & kDtWordBreak) == 0 || (format & kDtSingleLine) != 0 || width <= 0) {
        return lines;
    }
    std::vector<TextLine> wrapped;
    for (const TextLine& line : lines) {
        AppendWrapped(wrapped, font, line.text, width, format);
    }
    return wrapped;
}

}  // namespace vantral
