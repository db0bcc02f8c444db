/*
 * Draws a frame from back to front and notes in placement_ where parts of it landed. DrawPlain
 * shows the picture or a film, then the menu overlay. DrawWithView shows the 3D view first and
 * blends the game's picture over it by way of `expanded`, which joins the picture to its margins;
 * the pointer and the panel come last. Both clear hudLayout first, so that an earlier frame's
 * value does not remain.
 */
#include "core/graphics/context/composition.h"

#include "core/graphics/census.h"
#include "core/platform/log.h"

namespace vantral {
namespace {

// Continues the game's dimming into the margins; the picture itself is then copied over it.
void DimMargins(const Canvas& expanded, Point margin, const ViewLayout& layout, const DimPattern& dim) {
    Rect area = WholeRect(expanded.Extent());
    if (!layout.hudLayout) {
        // Without the HUD layout, rows below the view stay clear instead of being dimmed.
        area.bottom = layout.viewRows;
    }
    gpu::Vec4 colour = ColourOfRgba(dim.colour);
    // This asks whether there is a phase, not what it is, so phase 0 is a checkerboard too. Its
    // cells are opaque with clear ones between them; for another pattern an even half-transparent
    // fill stands in.
    colour[3] = dim.phase ? 1.0F : 0.5F;
    if (dim.phase) {
        // Cells are counted from the picture's corner, not the texture's, so that they line up
        // with the game's own.
        expanded.DrawCheckerboard(area, {.colour = colour, .origin = margin, .phase = *dim.phase},
                                  gpu::BlendMode::kOff);
    } else {
        expanded.Fill(area, colour);
    }
}

// Above the hole, to its left, to its right and below it.
std::array<Rect, 4> Surroundings(const Rect& area, const Rect& hole) {
    // A hole of 100, 20, 300, 60 in 640 by 480 leaves rows 0 to 20, columns 0 to 100 and 300 to
    // 640 beside it, and rows 60 to 480. An empty hole at 0, 0 leaves three empty parts and the
    // whole area as the last.
    return {{{area.left, area.top, area.right, hole.top},
             {area.left, hole.top, hole.left, hole.bottom},
             {hole.right, hole.top, area.right, hole.bottom},
             {area.left, hole.bottom, area.right, area.bottom}}};
}

void LogPointer(const GpuTexture& pointer, const Rect& rect, bool hudLayout) {
    static LogLimit lines(20);
    if (DetailedLog() && lines.Take()) {
        LogPrintf("pointer: drawn %d tex %p at %d,%d fill %d", 1, static_cast<void*>(pointer.tex.get()),
                  rect.left, rect.top, hudLayout);
    }
}

}  // namespace

void Composition::DrawPlain() {
    placement_.hudLayout.reset();
    const Rect fit = FitRect(settings, canvas_.Extent(), picture_.size);
    const std::optional<FilmPicture>& film = frame_.film;
    const bool filmShown = film && HasPicture(film->texture);
    if (filmShown) {
        canvas_.Show(*film->texture, LayOutFilm(settings, canvas_.Extent(), picture_.size, *film),
                     film->crop);
    } else {
        canvas_.Show(picture_, fit);
    }
    if (HasPicture(frame_.menu.overlay)) {
        canvas_.ShowBlended(*frame_.menu.overlay, fit);
    }
    if (!filmShown) {
        DrawPointer(PictureMapping::Onto(fit, picture_.size));
    }
}

// Needs a frame with a view and a view texture, as both are used without a test.
void Composition::DrawWithView(const ViewLayout& layout, const GpuTexture& expanded) {
    placement_.hudLayout.reset();
    if (layout.hudLayout) {
        placement_.hudLayout = {Rounded(layout.mapping.origin), layout.mapping.scaleX};
        placement_.hudViewRatio = layout.hudViewRatio;
    }

    canvas_.Show(*frame_.view->texture, layout.view);
    if (layout.hudStrip) {
        DrawHudStrip(*layout.hudStrip);
    }
    DrawOverlays(layout, expanded);
    if (frame_.pointer) {
        LogPointer(pointer_, *frame_.pointer, layout.hudLayout);
    }
    DrawPointer(layout.mapping);
    // The texture is tested for null here because DrawOverlayPanel uses it directly.
    if (frame_.menu.panel && frame_.menu.panel->texture != nullptr) {
        DrawOverlayPanel(*frame_.menu.panel);
    }
}

void Composition::DrawHudStrip(const HudStrip& strip) {
    const FractionRect source = FractionOf(strip.source, picture_.size);
    if (strip.blended) {
        canvas_.ShowBlended(picture_, strip.destination, source);
    } else {
        canvas_.Show(picture_, strip.destination, source);
    }
}

// The margins are scaled as one picture with the game's, so that a dimming pattern has no seam.
void Composition::DrawOverlays(const ViewLayout& layout, const GpuTexture& expanded) {
    const ViewBand& band = *frame_.view;
    // An expanded rectangle that starts at -80 gives a margin of 80, so picture column 0 lands in
    // column 80 of the texture.
    const Point margin = {-layout.expanded.left, -layout.expanded.top};
    const Canvas expandedCanvas(expanded);
    // Clear pixels let the 3D view show through wherever neither dimming nor the picture is drawn.
    expandedCanvas.Clear({0, 0, 0, 0});
    if (band.dim) {
        DimMargins(expandedCanvas, margin, layout, *band.dim);
    }

    const Rect overlays = {0, 0, picture_.size.width, layout.overlayRows};
    const Rect messages = Intersection(band.messageRect, overlays);
    // The messages go apart only if some of them lie in the overlay rows and the HUD layout starts
    // more than half a pixel from the left. They are then left out of the copy and drawn straight
    // from the picture afterwards.
    const bool messagesApart = !messages.Empty() && layout.hudLayout && layout.mapping.origin.x > 0.5;
    for (const Rect& part : Surroundings(overlays, messagesApart ? messages : Rect{})) {
        // A copy, not a blend: the picture's own alpha replaces the dimming below it, which would
        // otherwise darken it twice.
        gpu::TexCopy(*expanded.tex, {margin.x + part.left, margin.y + part.top}, *picture_.tex, part);
    }
    canvas_.ShowBlended(expanded, layout.mapping.Map(layout.expanded));
    if (messagesApart) {
        canvas_.ShowBlended(picture_, layout.mapping.Map(messages), FractionOf(messages, picture_.size));
    }
}

void Composition::DrawPointer(const PictureMapping& mapping) {
    placement_.pointerDrawn = frame_.pointer && pointer_.Exists();
    if (placement_.pointerDrawn) {
        canvas_.ShowBlended(pointer_, mapping.Map(*frame_.pointer));
    }
}

void Composition::DrawOverlayPanel(const GoCodePanel& panel) {
    const Size output = canvas_.Extent();
    const float scale = PanelScaleOf(settings, output);
    // Black cells, each one panel pixel wide, cover half of the output. This precedes the texture
    // test, so the screen is darkened even while the panel has no picture.
    canvas_.DrawCheckerboard(WholeRect(output), {.colour = gpu::kOpaqueBlack, .cellSize = scale},
                             gpu::BlendMode::kAlpha);
    if (!panel.texture->Exists()) {
        return;
    }
    const Rect rect = LayOutPanel(settings, output, panel.size);
    canvas_.ShowBlended(*panel.texture, rect);
    placement_.panelRect = FractionOf(rect, output);

    if (HasPicture(panel.pointer)) {
        // Truncated to whole output pixels: 0.3 of 1365 is 409.5 and gives 409. The pointer's top
        // left corner goes there, at the panel's scale.
        const PointF tip = {std::trunc(panel.pointerX * static_cast<float>(output.width)),
                            std::trunc(panel.pointerY * static_cast<float>(output.height))};
        canvas_.ShowBlended(*panel.pointer,
                            PictureMapping{tip, scale, scale}.Map(WholeRect(panel.pointer->size)));
    }
}

}  // namespace vantral
