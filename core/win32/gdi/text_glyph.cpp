/*
 * Compiles the glyph table in and looks glyphs up by unsigned byte value, so that characters from
 * 0x80 up never give a negative index.
 */
#include "core/win32/gdi/text_glyph.h"

namespace vantral {
namespace {

constexpr TextGlyph glyphTable[kGlyphCount] = {
#include "glyph_table.inc"
};

}  // namespace

const TextGlyph& GlyphOf(char character) { return glyphTable[static_cast<uint8_t>(character)]; }

}  // namespace vantral
