/*
 * Answers questions about the desktop from what SDL reports at the moment of the call; nothing is
 * remembered between calls. The primary display's size is the piece shared by two of the answers:
 * it limits the standard sizes offered as modes, and it supplies the screen metrics. Where SDL
 * knows nothing, bounds are reported as absent and metrics fall back to a fixed size.
 */
#include "core/win32/sdl/display.h"

#include <SDL3/SDL.h>

#include <span>

#include "core/win32/geometry.h"
#include "core/win32/sdl/sdl_start.h"
#include "core/win32/sdl/window.h"

namespace vantral {
namespace {

// Candidates for a display that lists at most one mode. PlatformListDisplayModes drops those that
// do not fit the desktop.
constexpr Size standardSizes[] = {
    {640, 480},   {800, 600},   {960, 600},   {1024, 768},  {1152, 864},  {1280, 720},  {1280, 800},
    {1280, 960},  {1280, 1024}, {1366, 768},  {1440, 900},  {1600, 900},  {1600, 1200}, {1680, 1050},
    {1920, 1080}, {1920, 1200}, {2560, 1440}, {2560, 1600}, {3840, 2160},
};

// Used for metrics only, where the caller expects a plain number and cannot be told that the size
// is unknown.
constexpr Size kAssumedDesktop{640, 480};

// The numbers are those of Windows' GetSystemMetrics. Callers pass them as plain integers, so they
// must not be renumbered.
enum SystemMetric {
    kSmCxScreen = 0,
    kSmCyScreen = 1,
    kSmCxVScroll = 2,
    kSmCyHScroll = 3,
    kSmCxIcon = 11,
    kSmCyIcon = 12,
    kSmCxCursor = 13,
    kSmCyCursor = 14,
    kSmCxFullScreen = 16,
    kSmCyFullScreen = 17,
    kSmMousePresent = 19,
    kSmCyVScroll = 20,
    kSmCxHScroll = 21,
    kSmMouseButtons = 43,
    kSmCxSmallIcon = 49,
    kSmCySmallIcon = 50,
    kSmCxVirtualScreen = 78,
    kSmCyVirtualScreen = 79,
    kSmMonitors = 80,
};

constexpr int kScrollBarSize = 17;
constexpr int kIconSize = 32;
constexpr int kSmallIconSize = 16;
constexpr int kMouseButtonCount = 3;

Rect ToRect(const SDL_Rect& area) { return RectAt({area.x, area.y}, {area.w, area.h}); }

std::optional<Size> DesktopSize() {
    // SDL has to be started before it can be asked about displays. A size below 1 is treated as
    // unknown, so callers get either a usable size or none.
    const SDL_DisplayMode* mode = SdlStart() ? SDL_GetDesktopDisplayMode(SDL_GetPrimaryDisplay()) : nullptr;
    if (mode == nullptr || mode->w < 1 || mode->h < 1) {
        return std::nullopt;
    }
    return Size{mode->w, mode->h};
}

std::vector<Size> FullScreenModes() {
    int count = 0;
    SDL_DisplayMode** modes = SDL_GetFullscreenDisplayModes(SDL_GetPrimaryDisplay(), &count);
    std::vector<Size> sizes;
    // Modes that differ only in refresh rate give the same size again. When SDL returns no list,
    // the count is 0 and the loop does not run.
    for (const SDL_DisplayMode* mode : std::span(modes, count)) {
        sizes.push_back({mode->w, mode->h});
    }
    // SDL hands over the list as one block that the caller frees, which is why the sizes are
    // copied out first.
    SDL_free(static_cast<void*>(modes));
    return sizes;
}

}  // namespace

std::optional<DisplayAreas> PlatformGetDisplayBounds(HWND hwnd) {
    SDL_Window* sdlWindow = SdlWindowOf(hwnd);
    SDL_DisplayID display = sdlWindow != nullptr ? SDL_GetDisplayForWindow(sdlWindow) : 0;
    // Zero is SDL's invalid display, reached without a window or when SDL cannot place it.
    if (display == 0) {
        display = SDL_GetPrimaryDisplay();
    }
    SDL_Rect bounds;
    if (!SDL_GetDisplayBounds(display, &bounds)) {
        return std::nullopt;
    }
    SDL_Rect usable;
    if (!SDL_GetDisplayUsableBounds(display, &usable)) {
        usable = bounds;
    }
    return DisplayAreas{ToRect(bounds), ToRect(usable)};
}

std::vector<Size> PlatformListDisplayModes() {
    if (!SdlStart()) {
        return {};
    }
    std::vector<Size> sizes = FullScreenModes();
    const std::optional<Size> desktop = DesktopSize();
    // One mode is no choice, so the standard sizes are added to it. Without a desktop size nothing
    // could limit them, and the list is returned as it is, perhaps empty.
    if (sizes.size() > 1 || !desktop) {
        return sizes;
    }
    for (const Size size : standardSizes) {
        // Both sides must fit. A desktop of 1366x768 admits 1280x720 but not 1152x864, which is
        // too high.
        if (size.width <= desktop->width && size.height <= desktop->height) {
            sizes.push_back(size);
        }
    }
    // Added even if the loop has just added the same size, so that a desktop of unusual size is
    // offered too.
    sizes.push_back(*desktop);
    return sizes;
}

// The virtual screen is given the primary display's size, in keeping with the single monitor
// reported below. An unknown index yields 0.
int PlatformGetSystemMetrics(int index) {
    switch (index) {
    case kSmCxScreen:
    case kSmCxFullScreen:
    case kSmCxVirtualScreen: return DesktopSize().value_or(kAssumedDesktop).width;
    case kSmCyScreen:
    case kSmCyFullScreen:
    case kSmCyVirtualScreen: return DesktopSize().value_or(kAssumedDesktop).height;
    case kSmCxVScroll:
    case kSmCyVScroll:
    case kSmCxHScroll:
    case kSmCyHScroll: return kScrollBarSize;
    case kSmCxIcon:
    case kSmCyIcon:
    case kSmCxCursor:
    case kSmCyCursor: return kIconSize;
    case kSmCxSmallIcon:
    case kSmCySmallIcon: return kSmallIconSize;
    case kSmMousePresent:
    case kSmMonitors: return 1;
    case kSmMouseButtons: return kMouseButtonCount;
    default: return 0;
    }
}

}  // namespace vantral
