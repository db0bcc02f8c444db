// Build-time tool: renders Liberation Sans onto the design grid of Vantral Text and prints the
// initialisers of the 256 TextGlyph records.
//
//     make_glyph_table FONT.ttf OUTPUT

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H
#include <iconv.h>

#include <algorithm>
#include <array>
#include <cinttypes>
#include <cstdio>
#include <optional>

#include "core/win32/gdi/text_glyph.h"

namespace vantral {
namespace {

// At this em size the hinted capitals are eight rows high, and the hinted advances are those that
// the game's screens were laid out for.
constexpr int kPixelsPerEm = 11;
constexpr int kSubpixels = 64;
constexpr int kOpaque = 255;

// In subpixels. Leaning to the left keeps each glyph's last column free, and so the spacing even.
constexpr int kLeftmostNudge = -40;
constexpr int kRightmostNudge = 4;

constexpr int zeroWidthCodes[] = {0, '\t', '\n', '\r', 28, 29, 30, 31, 129, 141, 143, 144, 157};

std::optional<char32_t> CodePointOf(iconv_t fromCp1252, int code) {
    char byte = static_cast<char>(code);
    char32_t codePoint = 0;
    char* input = &byte;
    char* output = reinterpret_cast<char*>(&codePoint);
    size_t inputLeft = sizeof byte;
    size_t outputLeft = sizeof codePoint;
    if (iconv(fromCp1252, &input, &inputLeft, &output, &outputLeft) != 0) {
        return std::nullopt;
    }
    return codePoint;
}

TextGlyph PlaceOnGrid(const FT_GlyphSlotRec& slot) {
    TextGlyph glyph{.advance = static_cast<uint8_t>(slot.advance.x / kSubpixels), .rows = {}};
    const FT_Bitmap& bitmap = slot.bitmap;
    const int top = std::max(kGlyphAscent - slot.bitmap_top, 0);
    for (int y = 0; y < static_cast<int>(bitmap.rows) && top + y < kGlyphRows; ++y) {
        for (int x = 0; x < static_cast<int>(bitmap.width); ++x) {
            const int column = slot.bitmap_left + x;
            const uint64_t coverage =
                (bitmap.buffer[y * bitmap.pitch + x] * kFullCoverage + kOpaque / 2) / kOpaque;
            // Only a character's own cell is ever painted.
            if (column >= 0 && column < glyph.advance) {
                glyph.rows[top + y] |= coverage << (kCoverageBits * column);
            }
        }
    }
    return glyph;
}

// Higher when the ink fills whole pixels instead of smearing over neighbours.
int Sharpness(const TextGlyph& glyph) {
    int sharpness = 0;
    for (int row = 0; row < kGlyphRows; ++row) {
        for (int column = 0; column < kGlyphColumns; ++column) {
            sharpness += glyph.Coverage(column, row) * glyph.Coverage(column, row);
        }
    }
    return sharpness;
}

// The font's hints fit the rows only. Of all the sideways nudges, the sharpest is taken.
std::optional<TextGlyph> RenderSharpest(FT_Face face, char32_t codePoint) {
    TextGlyph best{};
    int bestSharpness = -1;
    for (int nudge = kLeftmostNudge; nudge <= kRightmostNudge; ++nudge) {
        FT_Vector offset{nudge, 0};
        FT_Set_Transform(face, nullptr, &offset);
        if (FT_Load_Char(face, codePoint, FT_LOAD_RENDER | FT_LOAD_NO_AUTOHINT) != 0) {
            return std::nullopt;
        }
        const TextGlyph glyph = PlaceOnGrid(*face->glyph);
        if (Sharpness(glyph) > bestSharpness) {
            best = glyph;
            bestSharpness = Sharpness(glyph);
        }
    }
    return best;
}

std::optional<TextGlyph> RenderGlyph(FT_Face face, iconv_t fromCp1252, int code) {
    if (std::ranges::count(zeroWidthCodes, code) != 0) {
        return TextGlyph{};
    }
    const std::optional<char32_t> codePoint = CodePointOf(fromCp1252, code);
    return codePoint ? RenderSharpest(face, *codePoint) : std::nullopt;
}

FT_Face OpenFace(const char* path) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // Only this interpreter lets the font's hints set the advances.
    const FT_UInt interpreter = TT_INTERPRETER_VERSION_35;
    const bool opened = FT_Init_FreeType(&library) == 0 &&
                        FT_Property_Set(library, "truetype", "interpreter-version", &interpreter) == 0 &&
                        FT_New_Face(library, path, 0, &face) == 0 &&
                        FT_Set_Pixel_Sizes(face, 0, kPixelsPerEm) == 0;
    return opened ? face : nullptr;
}

bool WriteTable(FT_Face face, std::FILE* output) {
    iconv_t fromCp1252 = iconv_open("UTF-32LE", "CP1252");
    for (int code = 0; code < kGlyphCount; ++code) {
        const std::optional<TextGlyph> glyph = RenderGlyph(face, fromCp1252, code);
        if (!glyph) {
            return false;
        }
        std::fprintf(output, "{%d, {", glyph->advance);
        for (const uint64_t row : glyph->rows) {
            std::fprintf(output, "0x%" PRIx64 ", ", row);
        }
        std::fprintf(output, "}},  // %d\n", code);
    }
    return true;
}

}  // namespace
}  // namespace vantral

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: make_glyph_table FONT.ttf OUTPUT\n", stderr);
        return 1;
    }
    FT_Face face = vantral::OpenFace(argv[1]);
    std::FILE* output = face != nullptr ? std::fopen(argv[2], "w") : nullptr;
    if (output == nullptr || !vantral::WriteTable(face, output) || std::fclose(output) != 0) {
        std::fprintf(stderr, "make_glyph_table: could not make %s from %s\n", argv[2], argv[1]);
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
