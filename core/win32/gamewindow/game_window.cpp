/*
 * Keeps the handle of the game window and lays that window out on its display. SizeGameWindow asks
 * for the display's bounds and usable area, then either centres a framed window in the usable area
 * or covers the full bounds. For the framed window, WindowedClientSize chooses between a fixed
 * resolution and a multiple of the game's size, each shrunk by a rule of its own.
 */
#include "core/win32/gamewindow/game_window.h"

#include "core/platform/log.h"
#include "core/win32/gamewindow/listeners.h"
#include "core/win32/geometry.h"
#include "core/win32/sdl/display.h"
#include "core/win32/sdl/window.h"
#include "core/win32/sdl/window_geometry.h"

namespace vantral {
namespace {

constexpr Rect kAssumedDisplay = WholeRect(kDefaultDisplayMode);

HWND cooperativeWindow = nullptr;

Size ClientSizeOf(HWND hwnd) { return SizeOf(PlatformGetClientRect(hwnd).value_or(Rect{})); }

// Steps down by half the game's size at a time, but not below it.
Size ScaledToFit(Size game, int scale, Size usable) {
    int64_t width = int64_t{game.width} * scale;
    int64_t height = int64_t{game.height} * scale;
    // A width of 1 would step down by 0, and the loop below would never end.
    const bool canShrink = game.width > 1;
    // 640x480 at scale 3 starts as 1920x1440. In a usable 1920x1040 it is too high, so it steps to
    // 1600x1200 and then to 1280x960, which fits.
    while (canShrink && (width > usable.width || height > usable.height) && width > game.width) {
        width -= game.width / 2;
        height -= game.height / 2;
    }
    return {static_cast<int32_t>(width), static_cast<int32_t>(height)};
}

Size ShrunkToFit(Size wanted, Size usable) {
    if (wanted.width <= usable.width && wanted.height <= usable.height) {
        return wanted;
    }
    // The side that runs out of room first decides, which keeps the proportions. 1600x1200 in
    // 1920x1040 would be 1440 high at full width, but 1386 wide at full height, so the result is
    // 1386x1040. The caller passes only sizes above 0, so neither division is by zero.
    const int64_t heightAtFullWidth = int64_t{wanted.height} * usable.width / wanted.width;
    const int64_t widthAtFullHeight = int64_t{wanted.width} * usable.height / wanted.height;
    if (widthAtFullHeight < usable.width) {
        return {static_cast<int32_t>(widthAtFullHeight), usable.height};
    }
    return {usable.width, static_cast<int32_t>(heightAtFullWidth)};
}

void Restyle(HWND hwnd, uint32_t style, int32_t insertAfter, const Rect& area) {
    PlatformSetWindowLong(hwnd, kGwlStyle, style);
    PlatformSetWindowLong(hwnd, kGwlExStyle, 0);
    PlatformSetWindowPos(hwnd, insertAfter, {area.left, area.top}, SizeOf(area), kSwpShowWindow);
}

}  // namespace

HWND CooperativeWindow() { return cooperativeWindow; }

void SetCooperativeWindow(HWND hwnd) { cooperativeWindow = hwnd; }

Size GameWindowClientSize() { return ClientSizeOf(cooperativeWindow); }

Size WindowedClientSize(Size game, Size usable, const Settings& wanted) {
    // Both numbers must be set; otherwise the scale decides.
    if (wanted.resolutionWidth > 0 && wanted.resolutionHeight > 0) {
        return ShrunkToFit({wanted.resolutionWidth, wanted.resolutionHeight}, usable);
    }
    return ScaledToFit(game, wanted.windowScale, usable);
}

void SizeGameWindow(HWND hwnd, Size game) {
    const auto [bounds, usable] =
        PlatformGetDisplayBounds(hwnd).value_or(DisplayAreas{kAssumedDisplay, kAssumedDisplay});
    const bool windowed = settings.windowed == 1;
    if (windowed) {
        const Rect area = Centred(usable, WindowedClientSize(game, SizeOf(usable), settings));
        // Full screen is left before the frame and size are set, and in the other branch entered
        // only after them.
        PlatformSetFullScreen(hwnd, false);
        Restyle(hwnd, kWsVisible | kWsCaption | kWsSysMenu | kWsMinimizeBox, kHwndNoTopmost, area);
    } else {
        Restyle(hwnd, kWsPopup | kWsVisible, kHwndTop, bounds);
        // Being as large as the display is not enough: a desktop may push such a window below its panel.
        PlatformSetFullScreen(hwnd, true);
    }
    const Size client = ClientSizeOf(hwnd);
    LogPrintf("game window: game %dx%d, client %dx%d (%s)", game.width, game.height, client.width,
              client.height, windowed ? "windowed" : "borderless fullscreen");
}

}  // namespace vantral
