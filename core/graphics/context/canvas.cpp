/*
 * Turns pixel rectangles and colours into quads on one target. The drawing methods take a call
 * from CallFor, which covers the whole target, add their own state and hand it to gpu::DrawQuad
 * with corners from RectToNdc. Show and ShowBlended only choose the options for DrawTextureRect.
 */
#include "core/graphics/context/canvas.h"

#include "core/graphics/pixel_format.h"
#include "core/platform/settings.h"

namespace vantral {
namespace {

float Channel(uint32_t colour, int byte) { return static_cast<float>(ChannelOf(colour, byte)) / 255; }

gpu::Filter UpscaleFilter() {
    return settings.smoothUpscale != 0 ? gpu::Filter::kLinear : gpu::Filter::kNearest;
}

}  // namespace

gpu::Vec4 ColourOfRgba(uint32_t rgba) {
    return {Channel(rgba, 0), Channel(rgba, 1), Channel(rgba, 2), Channel(rgba, 3)};
}

gpu::Vec4 ColourOfArgb(uint32_t argb) {
    // Blue is the lowest byte here, so red is byte 2: 0xFF102030 gives red 0x10 / 255 and blue
    // 0x30 / 255.
    return {Channel(argb, 2), Channel(argb, 1), Channel(argb, 0), Channel(argb, 3)};
}

gpu::DrawCall Canvas::CallFor(gpu::Program program, gpu::BlendMode blendMode) const {
    return {.kind = program,
            .target = target_,
            .blendMode = blendMode,
            .viewport = gpu::ViewportOf(WholeRect(size_)),
            .scissor = WholeRect(size_)};
}

gpu::Vec4 Canvas::RectToNdc(const Rect& rect) const {
    const FractionRect part = FractionOf(rect, size_);
    // Fractions from 0 to 1 become -1 to 1, and the vertical axis turns over because pixel rows
    // count downwards. On 800 by 600, the rectangle 0, 0, 400, 300 gives -1, 1, 0, 0.
    return {part.left * 2 - 1, 1 - part.top * 2, part.right * 2 - 1, 1 - part.bottom * 2};
}

void Canvas::Fill(const Rect& area, const std::optional<gpu::Vec4>& colour, const GpuDepth* depthBuffer,
                  float depth) const {
    // Without a colour the blend mode keeps the target's colour, so that only depth is written;
    // the zero colour passed below then has no effect.
    gpu::DrawCall call =
        CallFor(gpu::Program::kColourQuad, colour ? gpu::BlendMode::kOff : gpu::BlendMode::kNoColour);
    if (depthBuffer != nullptr) {
        call.depth = depthBuffer->depth.get();
        call.depthWrite = true;
    }
    gpu::DrawQuad(call,
                  {.destination = RectToNdc(area), .colour = colour.value_or(gpu::Vec4{}), .depth = depth});
}

void Canvas::DrawCheckerboard(const Rect& area, const Checkerboard& pattern, gpu::BlendMode blendMode) const {
    // This program has no texture, so the source rectangle carries the cell origin and the cell
    // size, and the field for keying carries the phase.
    gpu::DrawQuad(CallFor(gpu::Program::kPatternQuad, blendMode),
                  {.destination = RectToNdc(area),
                   .source = {static_cast<float>(pattern.origin.x), static_cast<float>(pattern.origin.y),
                              pattern.cellSize, pattern.cellSize},
                   .colour = pattern.colour,
                   .keyedOrPhase = pattern.phase});
}

void Canvas::DrawTextureRect(const GpuTexture& texture, const Rect& to, const FractionRect& from,
                             Copy how) const {
    gpu::DrawCall call = CallFor(gpu::Program::kTexturedQuad, how.blendMode);
    call.texture = texture.tex.get();
    call.sampling.filter = how.filter;
    gpu::DrawQuad(call, {.destination = RectToNdc(to),
                         .source = {from.left, from.top, from.right, from.bottom},
                         .keyedOrPhase = how.keyed ? 1 : 0,
                         .keepAlphaOrSmooth = how.keepAlpha ? 1 : 0});
}

void Canvas::Show(const GpuTexture& texture, const Rect& to, const FractionRect& from) const {
    // Blending stays off, so this replaces what is underneath, where ShowBlended mixes with it by
    // alpha.
    DrawTextureRect(texture, to, from, {.filter = UpscaleFilter()});
}

void Canvas::ShowBlended(const GpuTexture& texture, const Rect& to, const FractionRect& from) const {
    DrawTextureRect(texture, to, from,
                    {.filter = UpscaleFilter(), .blendMode = gpu::BlendMode::kAlpha, .keepAlpha = true});
}

}  // namespace vantral
