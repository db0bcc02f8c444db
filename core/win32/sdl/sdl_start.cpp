/*
 * Starts SDL's subsystems under a lock and remembers whether video came up.
 */
#include "core/win32/sdl/sdl_start.h"

#include <SDL3/SDL.h>

#include <mutex>

#include "core/platform/log.h"

namespace vantral {
namespace {

bool StartVideo() {
    // Set before video starts; with it, the click that gives a window the focus also arrives as a
    // mouse click.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (!SdlInitSubsystems(SDL_INIT_VIDEO | SDL_INIT_EVENTS)) {
        LogPrintf("sdl: could not start: %s", SDL_GetError());
        return false;
    }
    LogPrintf("sdl: started (video driver %s)", SDL_GetCurrentVideoDriver());
    return true;
}

}  // namespace

bool SdlInitSubsystems(uint32_t flags) {
    static std::mutex initMutex;
    const std::lock_guard lock(initMutex);
    return SDL_InitSubSystem(flags);
}

bool SdlStart() {
    static const bool started = StartVideo();
    return started;
}

}  // namespace vantral
