// Where the parts of a frame go in the output. Only arithmetic; composition.h does the drawing.
#pragma once

#include "core/graphics/context/frame.h"
#include "core/graphics/context/geometry.h"

namespace vantral {

// From game pixels to output pixels.
struct PictureMapping {
    PointF origin;
    double scaleX = 1;
    double scaleY = 1;

    static PictureMapping Onto(const Rect& area, Size picture);

    // The corner and the size are rounded apart, so that a moving rectangle keeps its size.
    [[nodiscard]] Rect Map(const Rect& rect) const;
};

struct HudStrip {
    Rect source;  // in the game's picture
    Rect destination;
    bool blended = false;
};

// A frame with a 3D view. In the HUD layout the view fills the output, the game's overlays are centred on
// it at the HUD's scale and the HUD is a strip of its own. Otherwise the picture is shown whole.
struct ViewLayout {
    bool hudLayout = false;
    Rect view;
    PictureMapping mapping;
    float hudViewRatio = 1;

    int viewRows = 0;     // of the picture, covered by the 3D view
    int overlayRows = 0;  // of the picture, drawn over the view and not as part of the HUD strip

    // Those rows with margins that reach to the output's edges, in the picture's own coordinates.
    Rect expanded;

    std::optional<HudStrip> hudStrip;
};

ViewLayout LayOutView(const Settings& options, Size output, Size picture, const ViewBand& band,
                      int viewHeightUnits);

Rect LayOutFilm(const Settings& options, Size output, Size picture, const FilmPicture& film);

float PanelScaleOf(const Settings& options, Size output);
Rect LayOutPanel(const Settings& options, Size output, Size panel);

}  // namespace vantral
