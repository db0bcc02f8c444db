/*
 * Carries out the game's fills and copies, on the GPU's textures or on the pixels in memory. Blt
 * and BltFast take the graphics lock, turn their arguments into one BltRequest and pass it to
 * BltImpl. That first asks LiftPointer whether the Blt is the mouse pointer, then lets WatchBlt
 * note what is being drawn, and only then fills or copies. The GPU is tried where it is preferred,
 * and the CPU takes over when a texture cannot be had. Each way records which side it wrote to, so
 * that later calls know where the newest picture is.
 */
#include "core/graphics/ddraw/blt.h"

#include "common/text.h"
#include "core/graphics/census.h"
#include "core/graphics/context/gpu_context.h"
#include "core/graphics/ddraw/blt_watch.h"
#include "core/graphics/ddraw/flip.h"
#include "core/platform/clock.h"
#include "core/platform/log.h"

namespace vantral {
namespace {

constexpr double kSlowBltMillis = 4;

std::optional<Rect> Given(const Rect* rect) { return rect != nullptr ? std::optional(*rect) : std::nullopt; }

// The primary's pixels would have to be uploaded at once, and stale ones read back first.
bool PrefersGpu(const Surface& destination) {
    return destination.IsPrimary() || destination.image.GpuNewer();
}

HRESULT FillColour(const BltRequest& request) {
    if (request.effects == nullptr) {
        return kInvalidArgument;
    }
    SurfaceImage& image = request.destination.image;
    const uint32_t value = request.effects->fill;
    // The fill is clipped to the surface: columns 600 to 700 on a surface 640 wide become 600 to
    // 640. An area wholly outside counts as success with nothing drawn.
    const Rect area = Intersection(request.DestinationRect(), image.pixels.Bounds());
    if (area.Empty()) {
        return kOk;
    }
    // SyncGpu is reached only when the GPU is preferred, and its failure sends the fill to the
    // pixels in memory instead.
    if (PrefersGpu(request.destination) && image.SyncGpu()) {
        gpuContext.FillRect(image.texture, area, PixelToArgb(image.pixels.format, image.Colours(), value));
        image.NoteGpuWrite();
        PresentLaterIfPrimary(request.destination);
    } else {
        FillPixels(image.pixels, area, value);
        image.MarkOpaque(area);
        image.NoteCpuWrite();
    }
    return kOk;
}

// Scales the fill value to a depth from 0 to 1 by the destination's bit count. With 16 bits only
// the low half counts, and 0xFFFF gives exactly 1. Otherwise the whole value is divided by 2 to
// the 32nd, so 0x80000000 gives 0.5. Without effects the depth is 1.
float FillDepthOf(const BltRequest& request) {
    if (request.effects == nullptr) {
        return 1;
    }
    const uint32_t value = request.effects->fill;
    if (request.destination.image.pixels.format.bitCount == 16) {
        return static_cast<float>(value & UINT16_MAX) / UINT16_MAX;
    }
    return static_cast<float>(value / 0x1p32);
}

// The game means its 3D view, which has a depth buffer of its own and another size: all of both is cleared.
HRESULT FillDepth(const BltRequest& request) {
    // A depth fill of a surface that is no z-buffer is accepted and does nothing.
    if (request.destination.IsZBuffer()) {
        const float depth = FillDepthOf(request);
        GpuContext::ClearDepth(request.destination.depth, depth);
        GpuContext::ClearDepth(*gpuContext.ViewTarget().depth, depth);
    }
    return kOk;
}

// The key in the effects wins over the surface's own. An override flag without effects falls
// through to the second rule, and a key flag on a surface that has no key gives a plain copy.
std::optional<ColourKey> SourceKeyOf(const BltRequest& request) {
    const std::optional<ColourKey>& own = request.source->image.srcKey;
    if (request.Has(kDdBltKeySrcOverride) && request.effects != nullptr) {
        return request.effects->srcKey.Normalised();
    }
    return request.Has(kDdBltKeySrc) && own ? std::optional(own->Normalised()) : std::nullopt;
}

bool WantsGpu(const BltRequest& request, const PixelCopy& copy) {
    // A key is applied while pixels are uploaded, which a render target's picture never is.
    if (!request.ToTarget() || request.source == &request.destination || (copy.key && request.FromTarget())) {
        return false;
    }
    return PrefersGpu(request.destination) || request.FromTarget() || request.source->image.HasOpacity();
}

bool CopyOnGpu(SurfaceImage& destination, SurfaceImage& source, const PixelCopy& copy) {
    // The destination is brought up to date first; if that fails, the source's texture is not
    // asked for. A null from either step makes Copy fall back to CopyOnCpu.
    const GpuTexture* texture = destination.SyncGpu() ? source.GpuTextureForDraw(copy.key) : nullptr;
    if (texture == nullptr) {
        return false;
    }
    const bool keyed = copy.key.has_value();
    gpuContext.BltQuad(
        destination.texture, copy.to, *texture, copy.from,
        {.keyed = keyed, .keepAlpha = !keyed && (source.isRenderTarget || source.HasOpacity())});
    destination.NoteGpuWrite();
    return true;
}

void CopyOnCpu(SurfaceImage& destination, SurfaceImage& source, const PixelCopy& copy) {
    // The copy may cover only a part of the destination, so the rest must be current before
    // NoteCpuWrite declares the pixels in memory the newest. Of the source, only the copied
    // rectangle is needed.
    destination.ReadBack();
    source.ReadBackRect(copy.from);
    ConvertPixels(destination.pixels, source.pixels, source.Colours(), copy);
    if (!destination.isRenderTarget && !copy.key && !copy.Stretched()) {
        destination.CopyOpacity(source, copy);
    }
    destination.NoteCpuWrite();
}

HRESULT Copy(const BltRequest& request) {
    SurfaceImage& destination = request.destination.image;
    SurfaceImage& source = request.source->image;
    // Both rectangles are clipped against their surfaces here, and the steps below use only the
    // clipped copy. If nothing is left, the Blt succeeds without drawing.
    const std::optional<PixelCopy> copy =
        ClipCopy({request.DestinationRect(), request.SourceRect(), SourceKeyOf(request)},
                 destination.pixels.size, source.pixels.size);
    if (!copy) {
        return kOk;
    }
    // The copy goes on as if the destination key had not been asked for.
    if (request.Has(kDdBltKeyDest | kDdBltKeyDestOverride)) {
        LogOnce("bltkeydest", "Blt: destination colour key not supported");
    }
    WatchForDimming(request, *copy);
    if (!WantsGpu(request, *copy) || !CopyOnGpu(destination, source, *copy)) {
        CopyOnCpu(destination, source, *copy);
    }
    PresentIfPrimary(request.destination);
    return kOk;
}

HRESULT BltImpl(const BltRequest& request) {
    // A lifted pointer is neither drawn into the surface nor seen by WatchBlt, but the primary is
    // still presented so that the pointer's move shows.
    if (LiftPointer(request)) {
        PresentIfPrimary(request.destination);
        return kOk;
    }
    WatchBlt(request);
    // The order decides when flags are mixed: a colour fill goes before a depth fill, and either
    // one goes before a copy, even if a source was given.
    if (request.Has(kDdBltColourFill)) {
        return FillColour(request);
    }
    if (request.Has(kDdBltDepthFill)) {
        return FillDepth(request);
    }
    if (request.source != nullptr) {
        return Copy(request);
    }
    if (!request.Has(kDdBltRop)) {
        return kInvalidArgument;
    }
    LogOnce("bltrop", "Blt with ROP and no source (rop=0x%x) ignored",
            request.effects != nullptr ? request.effects->rop : 0);
    return kOk;
}

std::string Summary(const Surface* surface) {
    if (surface == nullptr) {
        return "0x0 bpp0 rt=0 tex=0";
    }
    const SurfaceImage& image = surface->image;
    return FormatToString("%dx%d bpp%u rt=%d tex=%d", image.pixels.size.width, image.pixels.size.height,
                          image.pixels.format.bitCount, image.isRenderTarget, image.isTexture);
}

HRESULT TimedBlt(const BltRequest& request) {
    static LogLimit slowBltLines(40);
    const uint64_t began = ClockMicros();
    const HRESULT result = BltImpl(request);
    const double millis = static_cast<double>(ClockMicros() - began) / 1000;
    // The time is tested before a line is taken, so quick Blts do not use up the limit. A Blt of
    // 4500 microseconds counts as 4.5 ms and is logged.
    if (millis > kSlowBltMillis && slowBltLines.Take()) {
        LogPrintf("slow Blt %.1f ms: dst %s  src %s  flags=%x rect=%s", millis,
                  Summary(&request.destination).c_str(), Summary(request.source).c_str(), request.flags,
                  request.to ? "yes" : "no");
    }
    return result;
}

}  // namespace

HRESULT Surface::Blt(const Rect* to, IDirectDrawSurface* source, const Rect* from, uint32_t flags,
                     const DdBltFx* effects) {
    const std::lock_guard lock(graphicsLock);
    // A null rectangle stays empty in the request and later stands for the whole surface.
    const BltRequest request = {*this, Given(to), From(source), Given(from), flags, effects};
    return DetailedLog() ? TimedBlt(request) : BltImpl(request);
}

HRESULT Surface::BltFast(int32_t x, int32_t y, IDirectDrawSurface* source, const Rect* from, uint32_t flags) {
    const std::lock_guard lock(graphicsLock);
    Surface* picture = From(source);
    if (picture == nullptr) {
        return kInvalidArgument;
    }
    // BltFast cannot stretch, so the destination takes its size from the source area. A 64x32 area
    // drawn at 10,20 lands on 10,20 to 74,52.
    const Rect area = Given(from).value_or(WholeRect(picture->Extent()));
    const uint32_t keys = ((flags & kDdBltFastKeySrc) != 0 ? kDdBltKeySrc : 0) |
                          ((flags & kDdBltFastKeyDest) != 0 ? kDdBltKeyDest : 0);
    // No effects are passed, so a source key can only be the surface's own.
    return BltImpl({*this, RectAt({x, y}, SizeOf(area)), picture, area, keys, nullptr});
}

}  // namespace vantral
