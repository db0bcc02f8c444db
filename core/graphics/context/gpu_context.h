// The renderer's front end: textures, the separate target of the 3D view, drawing, and presenting a frame.
// Callers hold graphicsLock, except for the geometry, which the mouse and camera code ask for at any time.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/graphics/context/frame.h"
#include "core/graphics/context/frame_limiter.h"
#include "core/graphics/context/geometry.h"
#include "core/graphics/context/statistics.h"

namespace vantral {

class Canvas;

// One Direct3D draw in the renderer's terms. Draw3D adds the target and the texture to the call.
struct DrawState {
    gpu::CB constants{};
    gpu::Matrix worldView{};
    gpu::DrawCall call;
    GpuTexture* texture = nullptr;
};

// What a draw or a clear goes to.
struct GpuTarget {
    GpuTexture* colour = nullptr;
    GpuDepth* depth = nullptr;
};

struct BltOptions {
    bool keyed = false;      // leave out the source's transparent pixels
    bool keepAlpha = false;  // otherwise what is written is opaque
};

class GpuContext {
public:
    // Starts the back end on the game's window, once.
    bool Start(HWND window);

    // Makes the texture anew, unless it already is of this size and kind. True when it did.
    bool EnsureTexture(GpuTexture& texture, Size size, bool renderTarget);
    static void EnsureDepth(GpuDepth& depth, Size size);

    // The pixels' bytes are R, G, B, A, in rows from the top and without padding.
    void UploadTexture(GpuTexture& texture, std::vector<uint32_t> pixels);
    void SetPicture(GpuTexture& texture, Size size, std::span<const uint32_t> pixels);
    std::vector<uint32_t> ReadTexture(const GpuTexture& texture, const Rect& area);

    void BltQuad(GpuTexture& destination, const Rect& to, const GpuTexture& source, const Rect& from,
                 BltOptions options);

    // Both take a colour as 0xAARRGGBB; a fill is always opaque.
    void FillRect(GpuTexture& target, const Rect& area, uint32_t colour);
    void Clear(GpuTarget target, const Rect& area, std::optional<uint32_t> colour,
               std::optional<float> depth);
    static void ClearDepth(const GpuDepth& depth, float value);

    void Draw3D(GpuTarget target, DrawState& state, gpu::Mesh mesh);

    // The 3D view is drawn at the output's resolution, not into the game's picture.
    void EnsureViewTarget(Size size);
    GpuTarget ViewTarget() { return {&viewTarget_, &viewDepth_}; }

    // Has the next 3D frame make the view target anew, as a change of [Display] MSAA needs.
    void DropViewTarget() { viewTargetStale_ = true; }

    // Copies the 3D view as it stands. False when there is none yet.
    bool CaptureView(GpuTexture& copy);

    // The height of the game's own 3D view, in game pixels.
    [[nodiscard]] int ViewHeightUnits() const { return viewHeightUnits_; }
    void SetViewHeightUnits(int height) { viewHeightUnits_ = height; }

    void SetPointerPicture(std::span<const uint32_t> pixels, Size size);

    // Composes the frame, keeps to the frame-rate limit and shows it.
    void Present(const Frame& frame);

    // The next present also writes its picture to this file.
    void RequestScreenshot(std::string path) { screenshotPath_ = std::move(path); }

    [[nodiscard]] const FramePlacement& LastPlacement() const { return placement_; }

    [[nodiscard]] Size OutputSize() const;
    [[nodiscard]] Rect FitRect(Size picture) const;
    [[nodiscard]] Size GameAreaSize() const { return SizeOf(FitRect(kGameSize)); }
    [[nodiscard]] WidescreenFactors WidescreenScale() const;
    [[nodiscard]] PointF WindowToOutput(PointF point) const;
    [[nodiscard]] PointF OutputToWindow(PointF point) const;

    // Output pixels per game pixel of the GO CODE panel.
    [[nodiscard]] float PanelScale() const;

private:
    [[nodiscard]] Size ClientSize() const;
    void UpdateSwapChain();
    void ResolveViewTarget();
    void CountNewTexture(Size size);
    void NoteWrite(GpuTexture& texture);
    void ComposeOn(const Canvas& canvas, const Frame& frame);
    void ShowFrameRate(const Canvas& canvas);
    void SaveScreenshot();

    HWND window_ = nullptr;
    Size swapSize_;
    GpuCounters counters_;

    GpuTexture viewTarget_;
    GpuDepth viewDepth_;
    bool viewTargetStale_ = false;
    bool viewNeedsResolve_ = false;
    int viewHeightUnits_ = 360;

    GpuTexture pointerTexture_;
    std::vector<uint32_t> pointerPixels_;

    GpuTexture expandedFrame_;
    GpuTexture resolutionTarget_;
    FramePlacement placement_;
    std::string screenshotPath_;
    FrameLimiter limiter_;
    FrameRateMeter frameRate_;
    PresentLog presentLog_;
    std::string title_;
};

inline GpuContext gpuContext;

}  // namespace vantral
