/*
 * Draws filled boxes, outlines, lines and pictures by converting layout units to pixels and
 * handing them to SDL. Boxes go through InPixels, which does the scaling and rounding, and the
 * shapes set the renderer's draw colour just before they use it. The clip rectangle is state of
 * the renderer, so it holds for later drawing until Clip is called again.
 */
#include "setup/window/canvas.h"

#include <stb/stb_image.h>

#include <cmath>
#include <vector>

#include "common/byte_reader.h"

namespace vantral {

SdlOwned<SDL_Surface> DecodePng(std::string_view png) {
    int width = 0;
    int height = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(AsBytes(png).data(), static_cast<int>(png.size()), &width, &height, nullptr,
                              STBI_rgb_alpha),
        stbi_image_free);
    if (!pixels) {
        return nullptr;
    }
    // This surface only refers to the decoded pixels. The conversion copies them into a surface of
    // its own, which therefore outlives both locals.
    const SdlOwned<SDL_Surface> borrowed(
        SDL_CreateSurfaceFrom(width, height, SDL_PIXELFORMAT_RGBA32, pixels.get(), width * STBI_rgb_alpha));
    return SdlOwned<SDL_Surface>(SDL_ConvertSurface(borrowed.get(), SDL_PIXELFORMAT_ARGB8888));
}

SdlOwned<SDL_Texture> Canvas::LoadPicture(std::string_view png) const {
    // Premultiplied, so that scaling leaves no dark fringe at transparent edges.
    const SdlOwned<SDL_Surface> surface = DecodePng(png);
    SDL_PremultiplySurfaceAlpha(surface.get(), false);
    SdlOwned<SDL_Texture> texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND_PREMULTIPLIED);
    SDL_SetTextureScaleMode(texture.get(), SDL_SCALEMODE_LINEAR);
    return texture;
}

void Canvas::Clear(SDL_Color colour) const {
    SetColour(colour);
    SDL_RenderClear(renderer_);
}

void Canvas::Fill(const Box& box, SDL_Color colour) const {
    const SDL_FRect pixels = InPixels(box);
    SetColour(colour);
    SDL_RenderFillRect(renderer_, &pixels);
}

void Canvas::Outline(const Box& box, SDL_Color colour, float thickness) const {
    const auto [x, y, width, height] = InPixels(box);
    // Rounded down to whole pixels: at a scale of 1.5 a thickness of 1 gives 1 pixel and a
    // thickness of 2 gives 3.
    const float line = std::floor(thickness * uiScale_);
    const std::array<SDL_FRect, 4> sides = {{
        {x, y, width, line},
        {x, y + height - line, width, line},
        {x, y, line, height},
        {x + width - line, y, line, height},
    }};
    SetColour(colour);
    SDL_RenderFillRects(renderer_, sides.data(), sides.size());
}

void Canvas::Frame(const Box& box, SDL_Color inside, SDL_Color outline) const {
    Fill(box, inside);
    Outline(box, outline);
}

void Canvas::Stroke(Point origin, std::span<const Point> points, SDL_Color colour) const {
    // SDL draws hairlines only, so the line is drawn several times, each a pixel lower.
    const SDL_FRect corner = InPixels({origin.x, origin.y});
    std::vector<SDL_FPoint> pixels;
    for (const Point point : points) {
        pixels.push_back({corner.x + point.x * uiScale_, corner.y + point.y * uiScale_});
    }
    SetColour(colour);
    // The line is about two units thick: 2 rows at a scale of 1, 3 rows at 1.5.
    for (long row = 0; row < std::lround(2 * uiScale_); ++row) {
        SDL_RenderLines(renderer_, pixels.data(), static_cast<int>(pixels.size()));
        for (SDL_FPoint& pixel : pixels) {
            pixel.y += 1;
        }
    }
}

void Canvas::Picture(SDL_Texture* texture, const Box& box) const {
    const SDL_FRect pixels = InPixels(box);
    SDL_RenderTexture(renderer_, texture, nullptr, &pixels);
}

void Canvas::Clip(std::optional<Box> box) const {
    const auto [x, y, width, height] = InPixels(box.value_or(Box()));
    const SDL_Rect pixels = {static_cast<int>(x), static_cast<int>(y), static_cast<int>(width),
                             static_cast<int>(height)};
    // A null rectangle turns clipping off, so the empty box that stood in above is not used.
    SDL_SetRenderClipRect(renderer_, box ? &pixels : nullptr);
}

// Rounds the edges and takes the size from them, so that boxes that touch in layout units also
// touch in pixels. At a scale of 1.5, a box from 0 to 1 covers pixels 0 to 2 and its neighbour
// from 1 to 2 covers pixels 2 to 3. Rounding the widths instead would make both 2 wide and let
// them overlap.
SDL_FRect Canvas::InPixels(const Box& box) const {
    const float left = std::round(box.x * uiScale_);
    const float top = std::round(box.y * uiScale_);
    return {left, top, std::round(box.Right() * uiScale_) - left, std::round(box.Bottom() * uiScale_) - top};
}

void Canvas::SetColour(SDL_Color colour) const {
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
}

}  // namespace vantral
