/*
 * Turns requests for textures, blits, clears and 3D draws into calls of the gpu layer, and owns
 * the target of the 3D view. Uploads, blits, fills, clears and draws pass through NoteWrite, which
 * marks the mipmapped copy as out of date and, for the view target, notes that a resolve is due.
 * MipmappedTexture and ResolveViewTarget do that work later, when a reader needs the result.
 * EnsureTexture makes nothing until Start has succeeded. The counters gather here until Present
 * hands them on, and the functions at the end pass the settings and current sizes to the geometry
 * code.
 */
#include "core/graphics/context/gpu_context.h"

#include "core/graphics/context/canvas.h"
#include "core/graphics/context/layout.h"
#include "core/graphics/context/pointer_picture.h"
#include "core/graphics/pixel_format.h"
#include "core/platform/log.h"
#include "core/win32/sdl/window.h"
#include "core/win32/sdl/window_geometry.h"

namespace vantral {
namespace {

constexpr int kSmallestMipmappedSide = 4;

// Render targets and textures with a side under four pixels are used as they are. For the others
// the copy is rebuilt only after a write has cleared mipmappedCurrent, so many draws between two
// writes pay for it once.
gpu::Tex* MipmappedTexture(GpuTexture& texture) {
    if (texture.renderTarget || std::min(texture.size.width, texture.size.height) < kSmallestMipmappedSide) {
        return texture.tex.get();
    }
    if (!texture.mipmappedCurrent) {
        gpu::TexMipmapped(*texture.tex, texture.mipmapped);
        texture.mipmappedCurrent = true;
    }
    return texture.mipmapped.get();
}

void BindTexture(DrawState& state) {
    if (!HasPicture(state.texture)) {
        return;
    }
    gpu::Sampling& sampling = state.call.sampling;
    // Anisotropy goes with the mipmapped copy, and only to linearly filtered draws whose vertices
    // are still to be transformed; the others sample the plain texture.
    if (settings.anisotropicFiltering >= 1 && sampling.filter == gpu::Filter::kLinear &&
        state.constants.vertexKind != gpu::VertexKind::kPreTransformed) {
        state.call.texture = MipmappedTexture(*state.texture);
        sampling.anisotropy = static_cast<uint8_t>(settings.anisotropicFiltering);
    } else {
        state.call.texture = state.texture->tex.get();
    }
}

const char* SamplesText(int samples) {
    switch (samples) {
    case 1: return "";
    case 2: return ", MSAA 2x";
    case 4: return ", MSAA 4x";
    default: return ", MSAA 8x";
    }
}

}  // namespace

bool GpuContext::Start(HWND window) {
    // A second call keeps the window and the back end of the first one.
    if (gpu::Ready()) {
        return true;
    }
    window_ = window;
    SDL_Window* sdlWindow = SdlWindowOf(window);
    if (sdlWindow == nullptr) {
        LogPrintf("OpenGL: the game's window is not an SDL window ([Platform] Window=SDL is needed)");
        return false;
    }
    const std::optional<std::string> renderer = gpu::Start(sdlWindow);
    if (renderer) {
        LogPrintf("GPU: %s", renderer->c_str());
        // This gives swapSize_ its first value. It reads window_ through ClientSize, so the window
        // has to be set by now.
        UpdateSwapChain();
    }
    return renderer.has_value();
}

void GpuContext::UpdateSwapChain() {
    // Clamping to one pixel keeps a window without a client area, or one whose size could not be
    // read, from asking for an empty swap chain.
    const Size size = AtLeastOnePixel(ClientSize());
    if (size != swapSize_) {
        swapSize_ = size;
        gpu::ScreenResize(size);
        LogPrintf("swap chain %dx%d", size.width, size.height);
    }
}

void GpuContext::CountNewTexture(Size size) {
    ++counters_.newTextures;
    counters_.newTexturePixels += PixelCount(size);
}

// The view target is recognised by its address, so callers must pass the object itself. The flag
// is or-ed in because a write to another texture must not cancel a resolve that is still due.
void GpuContext::NoteWrite(GpuTexture& texture) {
    texture.mipmappedCurrent = false;
    viewNeedsResolve_ |= &texture == &viewTarget_;
}

bool GpuContext::EnsureTexture(GpuTexture& texture, Size size, bool renderTarget) {
    // The clamp comes before the comparison: a request for 0 x 480 makes a 1 x 480 texture, and
    // the next such request finds it and keeps it.
    size = AtLeastOnePixel(size);
    if (!gpu::Ready() || (texture.Exists() && texture.size == size && texture.renderTarget == renderTarget)) {
        return false;
    }
    CountNewTexture(size);
    // Assigning the whole struct also drops the mipmapped copy of the old texture and its flag.
    texture = {gpu::TexCreate(size, renderTarget), size, renderTarget};
    return true;
}

void GpuContext::EnsureDepth(GpuDepth& depth, Size size) {
    if (!depth.Exists() || depth.size != size) {
        depth = {gpu::DepthCreate(size, 1), size};
    }
}

// No size is passed along, so the pixels have to match the texture's own size. They are taken by
// value and moved on, which spares a copy for callers that hand over their vector.
void GpuContext::UploadTexture(GpuTexture& texture, std::vector<uint32_t> pixels) {
    if (texture.Exists()) {
        ++counters_.uploads;
        counters_.uploadedPixels += PixelCount(texture.size);
        NoteWrite(texture);
        gpu::TexUpload(*texture.tex, std::move(pixels));
    }
}

void GpuContext::SetPicture(GpuTexture& texture, Size size, std::span<const uint32_t> pixels) {
    EnsureTexture(texture, size, false);
    UploadTexture(texture, {pixels.begin(), pixels.end()});
}

std::vector<uint32_t> GpuContext::ReadTexture(const GpuTexture& texture, const Rect& area) {
    if (!texture.Exists() || area.Empty()) {
        return {};
    }
    ++counters_.readbacks;
    return gpu::TexRead(*texture.tex, area);
}

void GpuContext::BltQuad(GpuTexture& destination, const Rect& to, const GpuTexture& source, const Rect& from,
                         BltOptions options) {
    // A blit is done by drawing, so the destination has to be a render target; otherwise nothing
    // is drawn and nothing is counted.
    if (destination.renderTarget && source.Exists()) {
        ++counters_.blits;
        NoteWrite(destination);
        Canvas(destination)
            .DrawTextureRect(source, to, FractionOf(from, source.size),
                             {.keyed = options.keyed, .keepAlpha = options.keepAlpha});
    }
}

void GpuContext::FillRect(GpuTexture& target, const Rect& area, uint32_t colour) {
    if (target.renderTarget) {
        ++counters_.fills;
        NoteWrite(target);
        Canvas(target).Fill(area, ColourOfArgb(WithAlpha(colour, kOpaque)));
    }
}

// Colour and depth are cleared independently, and either may be left out. target.colour must be
// set even when only the depth is to be cleared, because its extent decides which way is taken.
void GpuContext::Clear(GpuTarget target, const Rect& area, std::optional<uint32_t> colour,
                       std::optional<float> depth) {
    if (!target.colour->renderTarget || area.Empty()) {
        return;
    }
    NoteWrite(*target.colour);
    const Canvas canvas(*target.colour);
    // The pointer is set only when a depth value was given, which is what allows the dereference
    // of depth at the end.
    const GpuDepth* depthBuffer = depth ? target.depth : nullptr;
    // A clear of the whole target goes straight to the back end. A smaller area is drawn as a
    // rectangle, so that the pixels around it keep their values.
    if (!Covers(area, WholeRect(canvas.Extent()))) {
        ++counters_.clears;
        canvas.Fill(area, colour ? std::optional(ColourOfArgb(*colour)) : std::nullopt, depthBuffer,
                    depth.value_or(0));
        return;
    }
    if (colour) {
        canvas.Clear(ColourOfArgb(*colour));
    }
    if (depthBuffer != nullptr) {
        ClearDepth(*depthBuffer, *depth);
    }
}

void GpuContext::ClearDepth(const GpuDepth& depth, float value) {
    if (depth.Exists()) {
        gpu::ClearDepth(*depth.depth, value);
    }
}

// Completes the caller's state in place before it is drawn, so the target, depth and size that
// were in it are overwritten. The mesh is used up by the call.
void GpuContext::Draw3D(GpuTarget target, DrawState& state, gpu::Mesh mesh) {
    if (!target.colour->renderTarget) {
        return;
    }
    const auto width = static_cast<float>(target.colour->size.width);
    const auto height = static_cast<float>(target.colour->size.height);
    // Textures are made at least one pixel wide and high, which keeps the reciprocals finite.
    state.constants.targetSize = {width, height, 1 / width, 1 / height};
    state.call.target = target.colour->tex.get();
    state.call.depth = target.depth != nullptr ? target.depth->depth.get() : nullptr;
    BindTexture(state);

    ++counters_.draws3D;
    NoteWrite(*target.colour);
    gpu::Draw(state.call, state.constants, state.worldView, std::move(mesh));
}

void GpuContext::EnsureViewTarget(Size size) {
    size = AtLeastOnePixel(size);
    // The stale flag forces a new target at an unchanged size, since a different MSAA setting does
    // not show in the size.
    if (viewTarget_.Exists() && viewTarget_.size == size && !viewTargetStale_) {
        return;
    }
    viewTargetStale_ = false;
    // The old pair is let go first, so that it is not held alongside the new one while that is
    // being made.
    viewTarget_ = {};
    viewDepth_ = {};

    CountNewTexture(size);
    const int wanted = settings.msaa;
    viewTarget_ = {gpu::TexCreate(size, true, wanted > 1 ? gpu::MsaaSupported(wanted) : 1), size, true};
    // The sample count is read back from the texture rather than assumed, because colour and depth
    // attachments of one framebuffer need the same number of samples. If 8 were wanted and 4
    // granted, the depth gets 4 and the log says so.
    const int samples = gpu::TexSamples(*viewTarget_.tex);
    viewDepth_ = {gpu::DepthCreate(size, samples), size};
    if (wanted > 1 && samples != wanted) {
        LogPrintf("MSAA %dx not supported by the graphics card, using %dx", wanted, samples);
    }
    LogPrintf("3D view target %dx%d%s", size.width, size.height, SamplesText(samples));
}

// CaptureView and ComposeOn both call this; the flag lets a second call without a write in between
// do nothing.
void GpuContext::ResolveViewTarget() {
    if (viewNeedsResolve_ && viewTarget_.Exists()) {
        gpu::TexResolve(*viewTarget_.tex);
        viewNeedsResolve_ = false;
    }
}

bool GpuContext::CaptureView(GpuTexture& copy) {
    if (!viewTarget_.Exists()) {
        return false;
    }
    // Resolving first brings the latest draws into the copy.
    ResolveViewTarget();
    EnsureTexture(copy, viewTarget_.size, true);
    gpu::TexCopy(*copy.tex, {0, 0}, *viewTarget_.tex, WholeRect(viewTarget_.size));
    return true;
}

// The game draws its pointer anew in every frame, nearly always the same one.
void GpuContext::SetPointerPicture(std::span<const uint32_t> pixels, Size size) {
    // pointerPixels_ keeps the picture as the game gave it, before BleedEdges, so that an
    // unchanged pointer compares equal and costs neither the bleeding nor an upload.
    if (pointerTexture_.size != size || !std::ranges::equal(pixels, pointerPixels_)) {
        pointerPixels_.assign(pixels.begin(), pixels.end());
        SetPicture(pointerTexture_, size, BleedEdges(pixels, size));
    }
}

// If the rectangle cannot be read the size is 0 x 0, which the geometry functions treat as having
// no area.
Size GpuContext::ClientSize() const { return SizeOf(PlatformGetClientRect(window_).value_or(Rect{})); }

Size GpuContext::OutputSize() const { return ActiveResolution(settings).value_or(ClientSize()); }

// The member hides the free function of the same name, hence the qualified call.
Rect GpuContext::FitRect(Size picture) const { return vantral::FitRect(settings, OutputSize(), picture); }

WidescreenFactors GpuContext::WidescreenScale() const {
    // Until the back end runs both factors are 1, so the camera is not widened.
    return gpu::Ready() ? WidescreenFactorsOf(settings, OutputSize(), viewHeightUnits_) : WidescreenFactors{};
}

PointF GpuContext::WindowToOutput(PointF point) const {
    return vantral::WindowToOutput(settings, ClientSize(), point);
}

PointF GpuContext::OutputToWindow(PointF point) const {
    return vantral::OutputToWindow(settings, ClientSize(), point);
}

float GpuContext::PanelScale() const { return PanelScaleOf(settings, OutputSize()); }

}  // namespace vantral
