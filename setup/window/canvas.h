// Shapes and pictures on SDL's renderer, given in the units of layout.h and snapped to whole pixels.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "setup/window/layout.h"
#include "setup/window/sdl_owned.h"

namespace vantral {

// Null when the bytes are no PNG picture.
SdlOwned<SDL_Surface> DecodePng(std::string_view png);

class Canvas {
public:
    Canvas(SDL_Renderer* renderer, float uiScale) : renderer_(renderer), uiScale_(uiScale) {}

    [[nodiscard]] SdlOwned<SDL_Texture> LoadPicture(std::string_view png) const;

    void Clear(SDL_Color colour) const;
    void Fill(const Box& box, SDL_Color colour) const;
    // Inside the box.
    void Outline(const Box& box, SDL_Color colour, float thickness = 1) const;
    void Frame(const Box& box, SDL_Color inside, SDL_Color outline) const;
    // A line through the points, which count from `origin` and lead from left to right.
    void Stroke(Point origin, std::span<const Point> points, SDL_Color colour) const;
    void Picture(SDL_Texture* texture, const Box& box) const;

    void Clip(std::optional<Box> box) const;
    void Present() const { SDL_RenderPresent(renderer_); }

private:
    [[nodiscard]] SDL_FRect InPixels(const Box& box) const;
    void SetColour(SDL_Color colour) const;

    SDL_Renderer* renderer_;
    float uiScale_;
};

}  // namespace vantral
