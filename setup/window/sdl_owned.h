// Ownership of SDL's objects.
#pragma once

#include <SDL3/SDL.h>

#include <memory>

namespace vantral {

// Pairs SDL's objects with the calls that free them, for SdlOwned to use when it lets go of one.
// The char overload is for text that SDL allocated.
struct SdlDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    void operator()(SDL_Surface* surface) const { SDL_DestroySurface(surface); }
    void operator()(char* text) const { SDL_free(text); }
};

template <typename Object>
using SdlOwned = std::unique_ptr<Object, SdlDeleter>;

}  // namespace vantral
