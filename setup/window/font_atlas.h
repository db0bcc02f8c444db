// One typeface at one size, baked into a texture. It has the Latin-1 characters; others show as '?'.
#pragma once

#include <stb/stb_truetype.h>

#include <array>
#include <string_view>
#include <vector>

#include "setup/window/layout.h"
#include "setup/window/sdl_owned.h"
#include "setup/window/text_field.h"

namespace vantral {

// The glyphs are baked at the UI scale, but all that goes in and out is in the units of layout.h.
class FontAtlas {
public:
    FontAtlas(SDL_Renderer* renderer, std::string_view typeface, float size, float uiScale);

    [[nodiscard]] float LineHeight() const { return lineHeight_ / uiScale_; }
    [[nodiscard]] float Width(std::string_view text) const;
    [[nodiscard]] TextWidth Measure() const {
        return [this](std::string_view text) { return Width(text); };
    }

    void Draw(std::string_view text, Point topLeft, SDL_Color colour) const;

private:
    static constexpr char32_t kFirstCharacter = 32;
    static constexpr int kCharacterCount = 224;

    static int GlyphIndex(char32_t character);
    std::vector<uint8_t> PackGlyphs(const unsigned char* typeface, float pixelSize);

    SDL_Renderer* renderer_;
    float uiScale_;
    float ascent_ = 0;
    float lineHeight_ = 0;
    int atlasSize_ = 512;
    std::array<stbtt_packedchar, kCharacterCount> glyphs_{};
    SdlOwned<SDL_Texture> texture_;
};

}  // namespace vantral
