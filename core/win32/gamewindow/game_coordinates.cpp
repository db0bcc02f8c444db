/*
 * Converts points between the window's client pixels and the game's units in two steps. The
 * listener converts between window and output, and an AxisMapping for each axis converts between
 * output and game. The mapping is worked out anew for each call, so it follows a resized window or
 * a changed mode. Until the renderer is ready, points pass through unchanged.
 */
#include "core/win32/gamewindow/game_coordinates.h"

#include <algorithm>

#include "core/win32/gamewindow/game_window.h"
#include "core/win32/gamewindow/listeners.h"
#include "core/win32/geometry.h"
#include "core/win32/sdl/steam_deck.h"

namespace vantral {
namespace {

// One axis of the picture: from `start` on, `pixels` pixels of the output show `units` game units.
struct AxisMapping {
    // With start 240, 1440 pixels and 640 units, output 960 becomes 640 * (960 - 240) / 1440 =
    // 320, and ToOutput takes 320 back to 960.
    int start = 0;
    double pixels = 1;
    double units = 1;

    [[nodiscard]] double ToGame(double output) const { return units * (output - start) / pixels; }
    [[nodiscard]] double ToOutput(double game) const { return start + pixels * game / units; }
};

struct PictureMapping {
    AxisMapping x;
    AxisMapping y;
};

AxisMapping Spread(int start, int pixels, int units) {
    // Both are at least 1, because the conversions divide by them and a view or mode may be empty.
    return {start, static_cast<double>(std::max(pixels, 1)), static_cast<double>(std::max(units, 1))};
}

PictureMapping CurrentMapping() {
    if (const std::optional<PicturePlacement> placement = pictureListener->Placement()) {
        // Units keep their default of 1, so the scale alone says how many output pixels show one
        // game unit.
        return {{placement->origin.x, placement->scale}, {placement->origin.y, placement->scale}};
    }
    const Size mode = pictureListener->DisplayMode();
    const Rect view = pictureListener->FitRect(mode);
    return {Spread(view.left, view.Width(), mode.width), Spread(view.top, view.Height(), mode.height)};
}

}  // namespace

PointF WindowToGameCoords(PointF client) {
    if (!pictureListener->RendererReady()) {
        return client;
    }
    const PointF output = pictureListener->WindowToOutput(client);
    const PictureMapping mapping = CurrentMapping();
    return {mapping.x.ToGame(output.x), mapping.y.ToGame(output.y)};
}

PointF GameToWindowCoords(PointF game) {
    if (!pictureListener->RendererReady()) {
        return game;
    }
    const PictureMapping mapping = CurrentMapping();
    return pictureListener->OutputToWindow({mapping.x.ToOutput(game.x), mapping.y.ToOutput(game.y)});
}

bool ShowTextBoxKeyboard(PointF topLeft, PointF bottomRight) {
    const Point first = Truncated(GameToWindowCoords(topLeft));
    const Point last = Truncated(GameToWindowCoords(bottomRight));
    return PlatformScreenKeyboard(CooperativeWindow(), Rect{first.x, first.y, last.x, last.y});
}

bool HideTextBoxKeyboard() { return PlatformScreenKeyboard(CooperativeWindow(), std::nullopt); }

}  // namespace vantral
