/*
 * Computes where the 3D view, the game's overlays, the HUD strip, films and the panel land in the
 * output. LayOutView counts the picture rows under the view and then lets PlaceWithHud or
 * PlaceWhole set the mapping, from which it derives the side margins last. PlaceWithHud has to
 * fill in the mapping and overlayRows before LayOutHudStrip, which reads them. Films and the panel
 * are laid out by functions of their own that do not need a ViewLayout.
 */
#include "core/graphics/context/layout.h"

namespace vantral {
namespace {

constexpr int kPanelMargin = 8;

// How many game pixels it takes to fill a gap of output pixels.
int PixelsToFill(double gap, double scale) { return gap > 0 ? static_cast<int>(std::ceil(gap / scale)) : 0; }

int HudStripLeft(HudPosition position, int outputWidth, int stripWidth) {
    switch (position) {
    case HudPosition::kLeft: return 0;
    case HudPosition::kRight: return outputWidth - stripWidth;
    // This also covers a hidden HUD, whose remaining text is centred.
    default: return (outputWidth - stripWidth) / 2;
    }
}

// Cuts the strip out of the picture from overlayRows down and sets it on the bottom edge of the
// output. There is no strip when the HUD is hidden and no text crosses its edge.
std::optional<HudStrip> LayOutHudStrip(HudPosition position, Size output, Size picture, const HudBand& band,
                                       const ViewLayout& layout) {
    const double scale = layout.mapping.scaleX;
    const int top = layout.overlayRows;
    HudStrip strip = {.source = {0, top, picture.width, picture.height}};
    int height = 0;
    if (position != HudPosition::kHidden) {
        // The overlap with the view is rounded apart from the HUD proper. At scale 2, with 480
        // picture rows, 360 view rows and a strip from row 350, the overlap is 20 and the height
        // 240 + 20 = 260.
        const int overlap = RoundToInt((layout.viewRows - top) * scale);
        height = RoundToInt((picture.height - layout.viewRows) * scale) + overlap;
        // Rows that reach into the view have to be mixed with it instead of covering it.
        strip.blended = overlap > 0;
    } else if (top < layout.viewRows && band.bottom > top) {
        // Of a hidden HUD only the text that crosses its edge is still shown.
        strip.source.bottom = band.bottom;
        height = RoundToInt((band.bottom - top) * scale);
        strip.blended = true;
    } else {
        return std::nullopt;
    }
    const int width = RoundToInt(picture.width * scale);
    strip.destination =
        RectAt({HudStripLeft(position, output.width, width), output.height - height}, {width, height});
    return strip;
}

void PlaceWithHud(const Settings& options, Size output, Size picture, const ViewBand& band,
                  int viewHeightUnits, ViewLayout& layout) {
    const Size viewArea = {output.width, output.height - HudHeight(options, output, viewHeightUnits)};
    const double scale = FitScale(output, picture) * HudScaleFactor(options);
    const PointF origin = {(viewArea.width - picture.width * scale) / 2,
                           (viewArea.height - picture.height * scale) / 2};
    layout.view = WholeRect(viewArea);
    layout.mapping = {origin, scale, scale};
    // Compares the overlays' scale with the one at which the game's view would fit the view area.
    // It is 1 when both agree and less when a smaller HUD shrinks the overlays.
    layout.hudViewRatio = static_cast<float>(scale / FitScale(viewArea, {picture.width, layout.viewRows}));
    // A HUD band that begins inside the view ends the overlay rows early; the rows from there on
    // belong to the strip. A top of 0 leaves all the view's rows to the overlays.
    layout.overlayRows = band.hudBand.top > 0 ? std::min(layout.viewRows, band.hudBand.top) : layout.viewRows;
    layout.expanded.top = -PixelsToFill(origin.y, scale);
    layout.expanded.bottom =
        layout.overlayRows + PixelsToFill(output.height - (layout.overlayRows * scale + origin.y), scale);
    layout.hudStrip = LayOutHudStrip(options.hudPosition, output, picture, band.hudBand, layout);
}

void PlaceWhole(const Settings& options, Size output, Size picture, const ViewBand& band,
                ViewLayout& layout) {
    const Rect fit = FitRect(options, output, picture);
    const auto height = static_cast<float>(fit.Height());
    const float top = static_cast<float>(fit.top) + band.top * height;
    // In widescreen the view takes the output's full width, while the picture itself stays in its
    // fitted rectangle.
    const Rect columns = WidescreenActive(options) ? WholeRect(output) : fit;
    // The band is given in fractions of the picture: a top of 0.125 and a height of 0.75 on a
    // fitted height of 1080 from row 0 give rows 135 to 945.
    layout.view = {columns.left, RoundToInt(top), columns.right, RoundToInt(top + band.height * height)};
    layout.mapping = PictureMapping::Onto(fit, picture);
    layout.overlayRows = picture.height;
    layout.expanded.bottom = picture.height;
}

}  // namespace

// The axes get separate scales, which differ when the picture is stretched. The picture's sides
// must not be zero.
PictureMapping PictureMapping::Onto(const Rect& area, Size picture) {
    return {{static_cast<double>(area.left), static_cast<double>(area.top)},
            static_cast<double>(area.Width()) / picture.width,
            static_cast<double>(area.Height()) / picture.height};
}

Rect PictureMapping::Map(const Rect& rect) const {
    return RectAt({RoundToInt(origin.x + rect.left * scaleX), RoundToInt(origin.y + rect.top * scaleY)},
                  {RoundToInt(rect.Width() * scaleX), RoundToInt(rect.Height() * scaleY)});
}

ViewLayout LayOutView(const Settings& options, Size output, Size picture, const ViewBand& band,
                      int viewHeightUnits) {
    ViewLayout layout;
    layout.viewRows = RoundToInt(static_cast<float>(picture.height) * band.height);
    // The HUD layout needs a view that starts at the top of the picture and leaves rows below it
    // for the HUD; any other frame is shown whole.
    layout.hudLayout = WidescreenActive(options) && layout.viewRows >= 1 && band.top <= 0 &&
                       picture.height > layout.viewRows;
    if (layout.hudLayout) {
        PlaceWithHud(options, output, picture, band, viewHeightUnits, layout);
    } else {
        PlaceWhole(options, output, picture, band, layout);
    }
    const double left = layout.mapping.origin.x;
    const double scale = layout.mapping.scaleX;
    // Margins are rounded up so that they never stop short of the edge. In an output 1920 wide, at
    // scale 2.25 with the picture at 240, each side needs 240 / 2.25, so 107 columns, and expanded
    // runs from -107 to 747. A picture that already reaches past the edge gets no margin.
    layout.expanded.left = -PixelsToFill(left, scale);
    layout.expanded.right =
        picture.width + PixelsToFill(output.width - (picture.width * scale + left), scale);
    return layout;
}

Rect LayOutFilm(const Settings& options, Size output, Size picture, const FilmPicture& film) {
    Rect area = WholeRect(output);
    // A film that covers the game's whole picture may use the whole output, bars included. A
    // smaller one keeps its place within the fitted picture.
    if (!Covers(film.rect, WholeRect(picture))) {
        const PictureMapping mapping = PictureMapping::Onto(FitRect(options, output, picture), picture);
        const auto column = [&](int x) { return static_cast<int>(mapping.scaleX * x + mapping.origin.x); };
        const auto row = [&](int y) { return static_cast<int>(mapping.scaleY * y + mapping.origin.y); };
        area = {column(film.rect.left), row(film.rect.top), column(film.rect.right), row(film.rect.bottom)};
    }
    // The crop is in fractions of the texture, so these are the sides of the visible part in film
    // pixels. An empty crop fills the area below, since a scale cannot be worked out from it.
    const double width = static_cast<double>(film.texture->size.width) * (film.crop.right - film.crop.left);
    const double height = static_cast<double>(film.texture->size.height) * (film.crop.bottom - film.crop.top);
    if (film.stretch || width <= 0 || height <= 0) {
        return area;
    }
    // A visible part of 640 x 272 in 1920 x 1080 is scaled by 3 to 1920 x 816.
    const double scale = std::min(area.Width() / width, area.Height() / height);
    return Centred(area, {RoundToInt(width * scale), RoundToInt(height * scale)});
}

float PanelScaleOf(const Settings& options, Size output) {
    const auto scale = static_cast<float>(FitScale(output, kGameSize));
    // The HUD's size applies only in widescreen; otherwise the panel scales with the game's
    // picture.
    return WidescreenActive(options) ? scale * HudScaleFactor(options) : scale;
}

Rect LayOutPanel(const Settings& options, Size output, Size panel) {
    const double scale = PanelScaleOf(options, output);
    const Size size = {RoundToInt(panel.width * scale), RoundToInt(panel.height * scale)};
    if (!WidescreenActive(options) || options.hudScale == HudScale::kLarge) {
        return Centred(WholeRect(output), size);
    }
    // A smaller HUD leaves a bottom corner free.
    const int margin = RoundToInt(kPanelMargin * scale);
    // A HUD on the right sends the panel to the left corner; for the other positions it goes to
    // the right one. With the small HUD at 1920 x 1080 the scale is 0.7875 and the margin 6
    // pixels.
    const int left = options.hudPosition == HudPosition::kRight ? margin : output.width - margin - size.width;
    return RectAt({left, output.height - margin - size.height}, size);
}

}  // namespace vantral
