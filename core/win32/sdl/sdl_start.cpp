#include "core/win32/sdl/sdl_start.h"

#include <SDL3/SDL.h>

#include "core/platform/log.h"

namespace vantral {
namespace {

bool StartVideo() {
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (!SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS)) {
        LogPrintf("sdl: could not start: %s", SDL_GetError());
        return false;
    }
    LogPrintf("sdl: started (video driver %s)", SDL_GetCurrentVideoDriver());
    return true;
}

}  // namespace

bool SdlStart() {
    static const bool started = StartVideo();
    return started;
}

}  // namespace vantral
