/*
 * Keeps a surface's pixels and its texture in step, copying between them when one is asked for and
 * the other is newer. cpuNewer_ leads to an upload in SyncGpu or GpuTextureForDraw, gpuNewer_ to a
 * fetch in ReadBack or ReadBackRect. An upload replaces the whole texture, so a target that the
 * renderer has drawn into must be read back before its pixels are written, and each write has to
 * be noted afterwards. The transparency of a copied hole travels separately, in opacity_.
 */
#include "core/graphics/ddraw/surface_image.h"

#include "core/graphics/census.h"
#include "core/graphics/context/gpu_context.h"
#include "core/graphics/pictures/picture_hash.h"
#include "core/graphics/pictures/sky_gradient.h"
#include "core/graphics/pictures/texture_dump.h"
#include "core/platform/log.h"

namespace vantral {

const ColourTable& SurfaceImage::Colours() const { return palette ? palette->Colours() : GreyRamp(); }

// Uploading pixels that are out of date would wipe out what the renderer has drawn since.
void SurfaceImage::NoteColoursChanged() { cpuNewer_ |= !gpuNewer_; }

bool SurfaceImage::EnsureGpuTexture() {
    if (!gpu::Ready() || pixels.format.kind == PixelFormat::Kind::kDepth) {
        return false;
    }
    // True is taken to mean a fresh texture, with nothing in it worth reading back, so the pixels
    // become the newer copy.
    if (gpuContext.EnsureTexture(texture, pixels.size, isRenderTarget)) {
        cpuNewer_ = true;
        gpuNewer_ = false;
    }
    return true;
}

bool SurfaceImage::SyncGpu() {
    if (!EnsureGpuTexture()) {
        return false;
    }
    if (cpuNewer_) {
        UploadTarget();
    }
    return true;
}

GpuTexture* SurfaceImage::GpuTextureForDraw(std::optional<ColourKey> explicitKey) {
    if (isRenderTarget) {
        return SyncGpu() ? &texture : nullptr;
    }
    if (!EnsureGpuTexture()) {
        return nullptr;
    }
    std::optional<ColourKey> key = explicitKey;
    if (!key && srcKey) {
        key = srcKey->Normalised();
    }
    // The key goes into the conversion to RGBA, so a different key needs a new upload even when no
    // pixel has changed.
    if (cpuNewer_ || key != uploadedKey_) {
        UploadTexture(key);
    }
    return verdict_.isGradient && settings.skyDome != 0 ? &replacement_ : &texture;
}

void SurfaceImage::UploadTarget() {
    CensusLog("  upload of %dx%d %s", pixels.size.width, pixels.size.height, name_);
    std::vector<uint32_t> rgba = ToRgba(pixels, Colours(), std::nullopt);
    // After a readback, only pixels written since then replace what was drawn, and the record is
    // used up. Without one the whole picture comes from the pixels, which have no hole.
    if (readback_) {
        KeepUnchangedPixels(*readback_, rgba);
        readback_.reset();
    } else {
        layers.hasHole = false;
    }
    verdict_.isGradient = false;
    gpuContext.UploadTexture(texture, std::move(rgba));
    cpuNewer_ = false;
}

// A trip through 16 bits would coarsen what the renderer drew and close the hole.
void SurfaceImage::KeepUnchangedPixels(const Readback& readback, std::span<uint32_t> rgba) const {
    const auto unchanged = [&](int x, int y, int count) {
        const ptrdiff_t offset = pixels.OffsetOf(x, y);
        return std::memcmp(&pixels.bytes[offset], &readback.pixels[offset], pixels.OffsetOf(count, 0)) == 0;
    };
    const auto [width, height] = pixels.size;
    for (int y = 0; y < height; ++y) {
        // The surface's bytes go by the pitch, through OffsetOf, but the RGBA copy is packed: with
        // a width of 640, pixel (3, 2) is entry 1283.
        const int start = y * width;
        if (unchanged(0, y, width)) {
            std::copy_n(&readback.rgba[start], width, &rgba[start]);
            continue;
        }
        for (int x = 0; x < width; ++x) {
            if (unchanged(x, y, 1)) {
                rgba[start + x] = readback.rgba[start + x];
            }
        }
    }
}

void SurfaceImage::UploadTexture(std::optional<ColourKey> key) {
    std::vector<uint32_t> rgba = ToRgba(pixels, Colours(), key);
    for (size_t index = 0; index < opacity_.size(); ++index) {
        // The lower value wins: alpha 255 under opacity 0 becomes 0, and alpha 0 stays 0 under
        // opacity 255.
        rgba[index] = WithAlpha(rgba[index], std::min(AlphaOf(rgba[index]), opacity_[index]));
    }
    if (isTexture) {
        // Has to come before the upload, which moves the pixels away.
        OnTextureUpload(rgba);
    }
    gpuContext.UploadTexture(texture, std::move(rgba));
    uploadedKey_ = key;
    cpuNewer_ = false;
}

void SurfaceImage::OnTextureUpload(std::span<const uint32_t> rgba) {
    const Size size = pixels.size;
    pixelHash_ = PictureHash(rgba);
    DumpTexture(pixelHash_, rgba, size, pixels.format.HasAlpha());

    const bool wasWater = verdict_.isWater;
    verdict_ = RecognisePicture(pixels, rgba);
    if (verdict_.isWater && !wasWater) {
        LogPrintf("water: water picture (%dx%d, %08x) found", size.width, size.height, verdict_.hash);
    }
    if (verdict_.isGradient) {
        gpuContext.SetPicture(replacement_, size, SmoothGradient(rgba, size));
        LogPrintf("sky: gradient picture %08x (%dx%d) smoothed", pixelHash_, size.width, size.height);
    }
}

void SurfaceImage::ReadBack() {
    if (!gpuNewer_) {
        return;
    }
    CensusLog("  full readback of %s", name_);
    std::vector<uint32_t> rgba = gpuContext.ReadTexture(texture, pixels.Bounds());
    StoreRgba(pixels, pixels.Bounds(), rgba);
    readback_ = {std::move(rgba), pixels.bytes};
    cpuNewer_ = false;
    gpuNewer_ = false;
}

void SurfaceImage::ReadBackRect(const Rect& area) {
    // More than half the picture is fetched whole. At 640x480, which is 307200 pixels, an area of
    // 640x300 doubles to 384000 and takes the full path; 320x240 doubles to 153600 and does not.
    if (2 * PixelCount(SizeOf(area)) > PixelCount(pixels.size)) {
        ReadBack();
    } else if (gpuNewer_) {
        // gpuNewer_ stays set, as the pixels outside the area are still out of date.
        StoreRgba(pixels, area, gpuContext.ReadTexture(texture, area));
    }
}

// The readback goes along because it describes the pixels it was taken with. Palette, source key
// and role stay with their surfaces.
void SurfaceImage::FlipWith(SurfaceImage& other) {
    std::swap(pixels, other.pixels);
    std::swap(texture, other.texture);
    std::swap(layers, other.layers);
    std::swap(cpuNewer_, other.cpuNewer_);
    std::swap(gpuNewer_, other.gpuNewer_);
    std::swap(readback_, other.readback_);
    progress = {};
    other.progress = {};
}

// Empty when all of it is opaque.
Bytes SurfaceImage::OpacityOf(const Rect& area) const {
    Bytes opacity;
    if (isRenderTarget && layers.hasHole) {
        std::ranges::transform(gpuContext.ReadTexture(texture, area), std::back_inserter(opacity), AlphaOf);
    } else if (HasOpacity()) {
        for (int y = area.top; y < area.bottom; ++y) {
            std::copy_n(&opacity_[y * pixels.size.width + area.left], area.Width(),
                        std::back_inserter(opacity));
        }
    }
    return opacity;
}

// Both rectangles must have the same size, as the opacity is packed row by row at the target's
// width. It is fetched into a buffer of its own first, so a surface may be its own source.
void SurfaceImage::CopyOpacity(const SurfaceImage& source, const PixelCopy& copy) {
    const Bytes opacity = source.OpacityOf(copy.from);
    if (opacity.empty()) {
        MarkOpaque(copy.to);
        return;
    }
    // The first such copy creates the mask, opaque outside the copied area.
    opacity_.resize(PixelCount(pixels.size), kOpaque);
    const int width = copy.to.Width();
    for (int row = 0; row < copy.to.Height(); ++row) {
        std::copy_n(&opacity[row * width], width,
                    &opacity_[(copy.to.top + row) * pixels.size.width + copy.to.left]);
    }
}

void SurfaceImage::MarkOpaque(const Rect& area) {
    if (HasOpacity()) {
        for (int y = area.top; y < area.bottom; ++y) {
            std::fill_n(&opacity_[y * pixels.size.width + area.left], area.Width(), kOpaque);
        }
    }
}

}  // namespace vantral
