// All that goes into one picture on the player's screen. A texture that is null or empty is left out.
#pragma once

#include <optional>

#include "core/graphics/context/gpu_texture.h"
#include "core/win32/gamewindow/listeners.h"

namespace vantral {

// Drawn in place of the game's own, coarser copy of a film.
struct FilmPicture {
    const GpuTexture* texture = nullptr;
    Rect rect;          // where the game shows it, in game pixels
    FractionRect crop;  // the part of the texture that is not black bars
    bool stretch = false;
};

struct GoCodePanel {
    const GpuTexture* texture = nullptr;
    Size size;  // in game pixels
    const GpuTexture* pointer = nullptr;
    float pointerX = 0;  // fractions of the output
    float pointerY = 0;
};

struct MenuPictures {
    const GpuTexture* overlay = nullptr;  // covers the game's picture on menu screens
    std::optional<GoCodePanel> panel;     // shown during missions
};

// How the game dims its screen, so that the parts beside its picture can be dimmed alike.
struct DimPattern {
    std::optional<int> phase;  // of its checkerboard; none when it is some other pattern
    uint32_t colour = 0;       // red in the lowest byte
};

// Rows of the game's picture where HUD text crosses the bottom edge of the 3D view. Zero for none.
struct HudBand {
    int top = 0;
    int bottom = 0;
};

// The 3D view, which shows through a transparent band of the game's picture.
struct ViewBand {
    const GpuTexture* texture = nullptr;
    float top = 0;  // fractions of the picture's height
    float height = 0;
    HudBand hudBand;
    Rect messageRect;
    std::optional<DimPattern> dim;
};

struct Frame {
    const GpuTexture* picture = nullptr;
    std::optional<ViewBand> view;
    std::optional<Rect> pointer;  // in game pixels
    std::optional<FilmPicture> film;
    MenuPictures menu;
};

// Where a composed frame put things, for the mouse, the menus and Direct3D.
struct FramePlacement {
    std::optional<PicturePlacement> hudLayout;  // of the game's picture, when that layout was used
    float hudViewRatio = 1;                     // the HUD's scale over the 3D view's
    bool pointerDrawn = false;
    std::optional<FractionRect> panelRect;
};

}  // namespace vantral
