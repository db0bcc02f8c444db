/*
 * Shows a modal box through SDL from Windows-style arguments. The type is split into a set of
 * buttons and an icon, the texts are converted to UTF-8, and the buttons carry the Windows
 * identifiers, so SDL's answer is returned as it is.
 */
#include "core/win32/sdl/message_box.h"

#include <SDL3/SDL_messagebox.h>

#include <span>
#include <string>

#include "core/platform/code_page.h"
#include "core/win32/sdl/sdl_start.h"
#include "core/win32/sdl/window.h"

namespace vantral {
namespace {

constexpr uint32_t kMbButtonsMask = 0x0F;
// Each masked part is compared as a whole, not bit by bit, because the warning's 0x30 contains the
// error's 0x10. A type of 0x34 gives Yes and No with a warning icon.
constexpr uint32_t kMbIconMask = 0xF0;

constexpr SDL_MessageBoxButtonFlags kOnReturn = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
constexpr SDL_MessageBoxButtonFlags kOnEscape = SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;

constexpr SDL_MessageBoxButtonData okButton[] = {{kOnReturn | kOnEscape, kIdOk, "OK"}};
constexpr SDL_MessageBoxButtonData okCancelButtons[] = {{kOnReturn, kIdOk, "OK"},
                                                        {kOnEscape, kIdCancel, "Cancel"}};
constexpr SDL_MessageBoxButtonData yesNoButtons[] = {{kOnReturn, kIdYes, "Yes"}, {kOnEscape, kIdNo, "No"}};

// An unlisted type falls back to a lone OK. The spans point to constants, so they stay valid after
// the return.
std::span<const SDL_MessageBoxButtonData> ButtonsOf(uint32_t type) {
    switch (type & kMbButtonsMask) {
    case kMbOkCancel: return okCancelButtons;
    case kMbYesNo: return yesNoButtons;
    default: return okButton;
    }
}

SDL_MessageBoxFlags IconOf(uint32_t type) {
    switch (type & kMbIconMask) {
    case kMbIconError: return SDL_MESSAGEBOX_ERROR;
    case kMbIconWarning: return SDL_MESSAGEBOX_WARNING;
    default: return SDL_MESSAGEBOX_INFORMATION;
    }
}

}  // namespace

int PlatformMessageBox(HWND owner, std::string_view text, std::string_view caption, uint32_t type) {
    // SDL may be able to show a box even when its video cannot start.
    SdlStart();
    // The box keeps only pointers into these strings, so they must outlive the SDL call.
    const std::string title = Cp1252ToUtf8(caption);
    const std::string message = Cp1252ToUtf8(text);
    const std::span<const SDL_MessageBoxButtonData> buttons = ButtonsOf(type);
    const SDL_MessageBoxData box{
        .flags = IconOf(type),
        .window = SdlWindowOf(owner),
        .title = title.c_str(),
        .message = message.c_str(),
        .numbuttons = static_cast<int>(buttons.size()),
        .buttons = buttons.data(),
        .colorScheme = nullptr,
    };
    int chosen = 0;
    if (!SDL_ShowMessageBox(&box, &chosen)) {
        return buttons.size() == 1 ? kIdOk : 0;
    }
    return chosen;
}

}  // namespace vantral
