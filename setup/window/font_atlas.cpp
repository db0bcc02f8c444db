/*
 * Bakes the glyphs into one white texture whose alpha is their coverage, then measures and draws
 * text from it. Width and Draw both take UTF-8 apart character by character and go through
 * GlyphIndex, so they agree on which glyph stands for a character. Sizes are kept in pixels and
 * divided by the UI scale only when they are handed out.
 */
#include "setup/window/font_atlas.h"

#include <cmath>
#include <vector>

#include "common/byte_reader.h"

namespace vantral {

FontAtlas::FontAtlas(SDL_Renderer* renderer, std::string_view typeface, float size, float uiScale)
    : renderer_(renderer), uiScale_(uiScale) {
    const unsigned char* bytes = AsBytes(typeface).data();
    float descent = 0;
    float lineGap = 0;
    stbtt_GetScaledFontVMetrics(bytes, 0, size * uiScale, &ascent_, &descent, &lineGap);
    ascent_ = std::ceil(ascent_);
    // The descent is negative below the baseline, so taking it away adds to the height. An ascent
    // of 12.3, a descent of -3.4 and a gap of 0.6 give 13 + 4 + 0 = 17 pixels.
    lineHeight_ = ascent_ - std::floor(descent) + std::trunc(lineGap);

    std::vector<SDL_Color> pixels;
    // PackGlyphs must run before the texture is created, because it may enlarge atlasSize_. The
    // pixels are white so that the colour modulation in Draw can give them any colour.
    for (const uint8_t coverage : PackGlyphs(bytes, size * uiScale)) {
        pixels.push_back({UINT8_MAX, UINT8_MAX, UINT8_MAX, coverage});
    }
    texture_.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, atlasSize_,
                                     atlasSize_));
    SDL_UpdateTexture(texture_.get(), nullptr, pixels.data(), atlasSize_ * int{sizeof(SDL_Color)});
    SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_BLEND);
}

float FontAtlas::Width(std::string_view text) const {
    float pixels = 0;
    while (!text.empty()) {
        pixels += glyphs_[GlyphIndex(Utf8Next(text))].xadvance;
    }
    return pixels / uiScale_;
}

void FontAtlas::Draw(std::string_view text, Point topLeft, SDL_Color colour) const {
    SDL_SetTextureColorMod(texture_.get(), colour.r, colour.g, colour.b);
    const auto side = static_cast<float>(atlasSize_);
    float x = topLeft.x * uiScale_;
    // Glyphs are oversampled only sideways, so a baseline between two rows of pixels would blur them.
    float baseline = std::round(topLeft.y * uiScale_) + ascent_;
    while (!text.empty()) {
        stbtt_aligned_quad quad;
        // Moves x on by the glyph's advance. The last argument keeps positions unrounded, so the
        // pen moves by the same advances that Width adds up.
        stbtt_GetPackedQuad(glyphs_.data(), atlasSize_, atlasSize_, GlyphIndex(Utf8Next(text)), &x, &baseline,
                            &quad, 0);
        // The quad gives texture coordinates from 0 to 1, but SDL wants the source in pixels.
        const SDL_FRect from = {quad.s0 * side, quad.t0 * side, (quad.s1 - quad.s0) * side,
                                (quad.t1 - quad.t0) * side};
        const SDL_FRect to = {quad.x0, quad.y0, quad.x1 - quad.x0, quad.y1 - quad.y0};
        SDL_RenderTexture(renderer_, texture_.get(), &from, &to);
    }
}

int FontAtlas::GlyphIndex(char32_t character) {
    if (character == U'’') {
        character = '\'';
    } else if (character == U'–' || character == U'—') {
        // The subtraction is unsigned, so one comparison catches both ends: a tab (9) wraps round
        // to a huge number, and 256 gives 224. An 'é' (233) passes and gets index 201.
        character = '-';
    } else if (character - kFirstCharacter >= kCharacterCount) {
        character = '?';
    }
    return static_cast<int>(character - kFirstCharacter);
}

std::vector<uint8_t> FontAtlas::PackGlyphs(const unsigned char* typeface, float pixelSize) {
    // Tries again with twice the side, 512 then 1024 and so on, until the whole range fits. Each
    // try overwrites glyphs_, so the positions belong to the coverage that is returned.
    for (;; atlasSize_ *= 2) {
        std::vector<uint8_t> coverage(static_cast<size_t>(atlasSize_) * atlasSize_);
        stbtt_pack_context packer;
        // One pixel of padding keeps a glyph's filtered edge from picking up its neighbour.
        stbtt_PackBegin(&packer, coverage.data(), atlasSize_, atlasSize_, 0, 1, nullptr);
        stbtt_PackSetOversampling(&packer, 2, 1);
        const int fits = stbtt_PackFontRange(&packer, typeface, 0, pixelSize, kFirstCharacter,
                                             kCharacterCount, glyphs_.data());
        stbtt_PackEnd(&packer);
        if (fits != 0) {
            return coverage;
        }
    }
}

}  // namespace vantral
