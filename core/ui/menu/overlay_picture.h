// The picture that is laid over the game's menu screens, redrawn only when what it shows has changed.
#pragma once

#include <optional>
#include <variant>

#include "core/ui/menu/artwork.h"
#include "core/ui/menu/canvas.h"
#include "core/ui/screens/options_overlay.h"
#include "core/ui/screens/remap_overlay.h"

namespace vantral {

// Vantral's version, on the title screen.
struct TitleView {
    bool operator==(const TitleView&) const = default;
};

struct OverlayContent {
    std::variant<TitleView, OptionsView, RemapView> view;
    Size size;
    PointF pointer{};
    bool pointerDrawn = false;

    bool operator==(const OverlayContent&) const = default;
};

class OverlayPicture {
public:
    // True when it had to redraw. The artwork must be ready.
    bool Show(const MenuArtwork& artwork, OverlayContent content);

    const MenuCanvas& Canvas() const { return canvas_; }

private:
    const RsbImage& PanelBackground(const MenuArtwork& artwork);

    MenuCanvas canvas_;
    std::optional<OverlayContent> shown_;
    RsbImage cleanPanelPicture_;
    RsbImage scaledPanelPicture_;
};

// "FPS 60" with a shadow, at the right of a picture of 96 x 20 units with `scale` pixels to the unit.
RsbImage DrawFpsDigits(const RsbFont& font, int fps, int scale);

}  // namespace vantral
