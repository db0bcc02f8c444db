// Draws a frame's parts onto the output.
#pragma once

#include "core/graphics/context/canvas.h"
#include "core/graphics/context/layout.h"

namespace vantral {

class Composition {
public:
    // The placement is brought up to date as the frame is drawn.
    Composition(const Canvas& canvas, const Frame& frame, const GpuTexture& pointer,
                FramePlacement& placement)
        : canvas_(canvas),
          frame_(frame),
          picture_(*frame.picture),
          pointer_(pointer),
          placement_(placement) {}

    // The game's picture or a film, and the menus' overlay.
    void DrawPlain();

    // The 3D view with the game's picture over it. `expanded` is a render target of the size of the
    // layout's expanded rectangle.
    void DrawWithView(const ViewLayout& layout, const GpuTexture& expanded);

private:
    void DrawOverlays(const ViewLayout& layout, const GpuTexture& expanded);
    void DrawHudStrip(const HudStrip& strip);
    void DrawPointer(const PictureMapping& mapping);
    void DrawOverlayPanel(const GoCodePanel& panel);

    const Canvas& canvas_;
    const Frame& frame_;
    const GpuTexture& picture_;
    const GpuTexture& pointer_;
    FramePlacement& placement_;
};

}  // namespace vantral
