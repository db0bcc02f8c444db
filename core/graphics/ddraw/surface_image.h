// A surface's picture, which exists twice: as pixels that the game locks and copies, and as a texture that
// the renderer draws with and into. Whoever needs one copy first has it brought up to date from the other.
#pragma once

#include <memory>

#include "core/graphics/context/frame.h"
#include "core/graphics/ddraw/palette.h"
#include "core/graphics/pictures/special_pictures.h"

namespace vantral {

// The game's mouse pointer, which is left out of the picture and drawn on top of the whole frame.
struct LiftedPointer {
    Rect rect;
    Point gamePosition;  // where the game believes it to be
};

// What belongs to a render target's picture without being in its pixels.
struct PictureLayers {
    // The 3D view's band is transparent, for the view to show through.
    bool hasHole = false;

    // A view that was captured with a copy of the picture; without one the live view shows.
    std::weak_ptr<const GpuTexture> viewTexture;

    bool dimmed = false;
    HudBand hudBand;
    std::optional<LiftedPointer> pointer;
};

// What has happened to a render target since the last flip.
struct FrameProgress {
    bool viewPrepared = false;
    bool holeFilled = false;
    int dimTiles = 0;
};

class SurfaceImage {
public:
    // The name is the census's.
    SurfaceImage(const PixelFormat& format, Size size, const char* name)
        : pixels(format, size), name_(name) {}

    [[nodiscard]] const ColourTable& Colours() const;

    void NoteCpuWrite() { cpuNewer_ = true; }
    void NoteGpuWrite() { gpuNewer_ = true; }
    void NoteColoursChanged();
    [[nodiscard]] bool GpuNewer() const { return gpuNewer_; }

    // Brings a render target's texture up to date. False when it cannot have one.
    bool SyncGpu();

    // The texture to draw with, or null. A Blt's key stands in for the surface's own.
    GpuTexture* GpuTextureForDraw(std::optional<ColourKey> explicitKey = std::nullopt);

    // Bring the pixels up to date: all of them, or at least those in the area.
    void ReadBack();
    void ReadBackRect(const Rect& area);

    // Exchanges what the two surfaces show.
    void FlipWith(SurfaceImage& other);

    // A copy of part of a picture with a hole remembers how transparent it was, in a byte for each pixel,
    // so that the hole is restored when the game copies it back.
    [[nodiscard]] bool HasOpacity() const { return !opacity_.empty(); }
    void CopyOpacity(const SurfaceImage& source, const PixelCopy& copy);
    void MarkOpaque(const Rect& area);
    void DropOpacity() { opacity_.clear(); }

    // These describe the picture last uploaded for a texture surface.
    [[nodiscard]] uint32_t PixelHash() const { return pixelHash_; }
    [[nodiscard]] const PictureVerdict& Verdict() const { return verdict_; }

    PixelBuffer pixels;
    GpuTexture texture;
    ComPtr<Palette> palette;
    std::optional<ColourKey> srcKey;
    bool isRenderTarget = false;
    bool isTexture = false;
    PictureLayers layers;
    FrameProgress progress;

private:
    // The result of the last full readback, before and after it was narrowed.
    struct Readback {
        std::vector<uint32_t> rgba;
        Bytes pixels;
    };

    bool EnsureGpuTexture();
    void UploadTarget();
    void KeepUnchangedPixels(const Readback& readback, std::span<uint32_t> rgba) const;
    void UploadTexture(std::optional<ColourKey> key);
    void OnTextureUpload(std::span<const uint32_t> rgba);
    [[nodiscard]] Bytes OpacityOf(const Rect& area) const;

    const char* name_;
    bool cpuNewer_ = true;
    bool gpuNewer_ = false;
    std::optional<ColourKey> uploadedKey_;
    std::optional<Readback> readback_;
    Bytes opacity_;

    uint32_t pixelHash_ = 0;
    PictureVerdict verdict_;
    GpuTexture replacement_;  // a smoothed sky gradient
};

}  // namespace vantral
