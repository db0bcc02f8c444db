#include "core/win32/sdl/steam_deck.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cstdlib>

#include "common/text.h"
#include "core/platform/log.h"
#include "core/win32/sdl/window.h"

namespace vantral {
namespace {

bool ReadSteamDeckVariable() {
    const char* value = std::getenv("SteamDeck");
    // The value has to parse as exactly 1: "0", "10" and "true" all give false.
    return value != nullptr && std::strtol(value, nullptr, 10) == 1;
}

void OpenKeyboard(SDL_Window* sdlWindow, const Rect& textBox) {
    // An empty box still gets an area of at least 1 by 1.
    const SDL_Rect area{textBox.left, textBox.top, std::max(textBox.Width(), 1),
                        std::max(textBox.Height(), 1)};
    SDL_SetTextInputArea(sdlWindow, &area, 0);
    // Moving from one text box to another finds text input already on; only the area and the
    // keyboard's place change then.
    if (!SDL_TextInputActive(sdlWindow)) {
        SDL_StartTextInput(sdlWindow);
    }
    SDL_OpenURL(FormatToString("steam://open/keyboard?XPosition=%d&YPosition=%d&Width=%d&Height=%d&Mode=0",
                               area.x, area.y, area.w, area.h)
                    .c_str());
}

void CloseKeyboard(SDL_Window* sdlWindow) {
    if (SDL_TextInputActive(sdlWindow)) {
        SDL_StopTextInput(sdlWindow);
    }
    SDL_OpenURL("steam://close/keyboard");
}

}  // namespace

bool SdlIsSteamDeck() {
    // Read once, so a later change of the variable has no effect.
    static const bool steamDeck = ReadSteamDeckVariable();
    return steamDeck;
}

bool PlatformScreenKeyboard(HWND hwnd, const std::optional<Rect>& textBox) {
    if (!SdlIsSteamDeck()) {
        return false;
    }
    LogOnce("steamkeyboard", "sdl: Steam Deck: text boxes open Steam's keyboard");
    // SDL would open the keyboard too, but without telling Steam where the text box is.
    SDL_SetHint(SDL_HINT_ENABLE_SCREEN_KEYBOARD, "0");
    SDL_Window* sdlWindow = SdlWindowOf(hwnd);
    if (sdlWindow == nullptr) {
        // An unknown handle, or a window without an SDL window, gives false as well.
        return false;
    }
    if (textBox) {
        OpenKeyboard(sdlWindow, *textBox);
    } else {
        CloseKeyboard(sdlWindow);
    }
    return true;
}

}  // namespace vantral
