// How the game's 640 x 480 world maps onto the output: the window's client area, or a picture of the size
// of [Display] Resolution that is then fitted into the window.
#pragma once

#include <optional>

#include "core/graphics/rect.h"
#include "core/platform/settings.h"

namespace vantral {

constexpr Size kGameSize = {640, 480};

// How much wider or taller the 3D view is than the game's own at the same scale. One of the two is 1.
struct WidescreenFactors {
    float x = 1;
    float y = 1;
};

// The largest scale at which the picture fits into the area.
double FitScale(Size area, Size picture);

std::optional<Size> ActiveResolution(const Settings& options);
bool WidescreenActive(const Settings& options);
float HudScaleFactor(const Settings& options);

// Where the output lies in the window's client area.
Rect OutputRect(const Settings& options, Size client);
PointF WindowToOutput(const Settings& options, Size client, PointF point);
PointF OutputToWindow(const Settings& options, Size client, PointF point);

// Where a picture lies in the output: centred between bars, or all over it with [Display] Stretch.
Rect FitRect(const Settings& options, Size output, Size picture);

// The rows of the output that the HUD takes from the 3D view, which is `viewHeightUnits` game pixels high.
int HudHeight(const Settings& options, Size output, int viewHeightUnits);

WidescreenFactors WidescreenFactorsOf(const Settings& options, Size output, int viewHeightUnits);

}  // namespace vantral
