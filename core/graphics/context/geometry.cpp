/*
 * Works out the scales and rectangles that relate the window's client area, the output and the
 * pictures shown in it. ActiveResolution decides whether the output is a picture of its own size
 * or the client area itself, and OutputRect and both point conversions follow that choice.
 * WidescreenFactorsOf first takes HudHeight off the output and then measures how far the rest
 * exceeds the game's own view. Nothing is stored; results depend on the arguments alone.
 */
#include "core/graphics/context/geometry.h"

namespace vantral {
namespace {

bool HasArea(Size size) { return size.width > 0 && size.height > 0; }

// The smaller of the two ratios decides: 640 x 480 in 1920 x 1080 is scaled by 2.25 to 1440 x
// 1080, which leaves 480 columns for the bars.
Rect Letterbox(Size area, Size picture) {
    const double scale = FitScale(area, picture);
    return Centred(WholeRect(area), {RoundToInt(picture.width * scale), RoundToInt(picture.height * scale)});
}

// A factor that only rounding has moved from 1 must not set the camera's widening off.
float Snapped(double factor) {
    // FitScale takes the smaller ratio, so a true factor is at least 1; one that rounding has
    // pushed just below 1 is brought back as well.
    constexpr float kSmallestFactor = 1.0005F;
    const auto narrowed = static_cast<float>(factor);
    return narrowed < kSmallestFactor ? 1.0F : narrowed;
}

}  // namespace

double FitScale(Size area, Size picture) {
    return std::min(static_cast<double>(area.width) / picture.width,
                    static_cast<double>(area.height) / picture.height);
}

std::optional<Size> ActiveResolution(const Settings& options) {
    const Size resolution = {options.resolutionWidth, options.resolutionHeight};
    return HasArea(resolution) && options.windowed != 1 ? std::optional(resolution) : std::nullopt;
}

bool WidescreenActive(const Settings& options) { return options.widescreen != 0 && options.stretch != 1; }

float HudScaleFactor(const Settings& options) {
    switch (options.hudScale) {
    case HudScale::kMedium: return 0.65F;
    case HudScale::kSmall: return 0.35F;
    case HudScale::kLarge: break;
    }
    return 1.0F;
}

Rect OutputRect(const Settings& options, Size client) {
    const std::optional<Size> resolution = ActiveResolution(options);
    return resolution && HasArea(client) ? Letterbox(client, *resolution) : WholeRect(client);
}

// With a 640 x 480 resolution in a 1920 x 1080 window the output starts at column 240 and is 1440
// wide, so x = 960 becomes 720 * 640 / 1440 = 320. Points on the bars are not clamped and land
// outside the output. The check for an empty rectangle prevents a division by zero.
PointF WindowToOutput(const Settings& options, Size client, PointF point) {
    const std::optional<Size> resolution = ActiveResolution(options);
    const Rect output = OutputRect(options, client);
    if (!resolution || output.Empty()) {
        return point;
    }
    return {(point.x - output.left) * resolution->width / output.Width(),
            (point.y - output.top) * resolution->height / output.Height()};
}

PointF OutputToWindow(const Settings& options, Size client, PointF point) {
    const std::optional<Size> resolution = ActiveResolution(options);
    if (!resolution) {
        return point;
    }
    // ActiveResolution only returns sizes above zero, so the divisions below need no check of
    // their own.
    const Rect output = OutputRect(options, client);
    return {output.Width() * point.x / resolution->width + output.left,
            output.Height() * point.y / resolution->height + output.top};
}

Rect FitRect(const Settings& options, Size output, Size picture) {
    if (!HasArea(output) || !HasArea(picture)) {
        return WholeRect(picture);
    }
    return options.stretch == 1 ? WholeRect(output) : Letterbox(output, picture);
}

int HudHeight(const Settings& options, Size output, int viewHeightUnits) {
    if (options.fullScreen3D != 0 || options.hudPosition == HudPosition::kHidden || !HasArea(output)) {
        return 0;
    }
    const double scale = FitScale(output, kGameSize) * HudScaleFactor(options);
    // In a 1920 x 1080 output with a view of 360 units the large HUD takes 2.25 * 120 = 270 rows.
    return RoundToInt(scale * std::max(kGameSize.height - viewHeightUnits, 0));
}

WidescreenFactors WidescreenFactorsOf(const Settings& options, Size output, int viewHeightUnits) {
    const Size area = {output.width, output.height - HudHeight(options, output, viewHeightUnits)};
    if (!WidescreenActive(options) || !HasArea(area)) {
        return {};
    }
    // Continuing with those 270 rows, the area is 1920 x 810 and the scale 2.25, which gives x =
    // 1920 / 1440 = 1.33 and y = 1.
    const double scale = FitScale(area, {kGameSize.width, viewHeightUnits});
    return {Snapped(area.width / (kGameSize.width * scale)),
            Snapped(area.height / (viewHeightUnits * scale))};
}

}  // namespace vantral
