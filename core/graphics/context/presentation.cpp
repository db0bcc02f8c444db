// The part of GpuContext that turns a frame into the picture on the player's screen.
#include <utility>

#include "common/text.h"
#include "core/game/diagnostics/load_profiler.h"
#include "core/graphics/context/composition.h"
#include "core/graphics/context/gpu_context.h"
#include "core/graphics/fpu.h"
#include "core/graphics/listeners.h"
#include "core/graphics/pictures/bitmap_file.h"
#include "core/platform/clock.h"
#include "core/platform/file.h"
#include "core/platform/log.h"
#include "core/win32/sdl/window.h"

namespace vantral {
namespace {

constexpr int kDigitsMargin = 4;

void DrawFpsDigits(const Canvas& canvas, int fps) {
    const Size output = canvas.Extent();
    // The scale is a whole number and at least 1: a height of 1080 gives 2.25, rounded to 2, and a
    // margin of 8 pixels.
    const int scale = std::max(RoundToInt(static_cast<double>(output.height) / kGameSize.height), 1);
    const GpuTexture* digits = menuListener->FpsTexture(fps, scale);
    if (HasPicture(digits)) {
        const int margin = kDigitsMargin * scale;
        canvas.ShowBlended(*digits,
                           RectAt({output.width - digits->size.width - margin, margin}, digits->size));
    }
}

}  // namespace

// With a resolution set, the frame is composed in resolutionTarget_ and then fitted into the
// window; without one it is composed in the window directly.
void GpuContext::Present(const Frame& frame) {
    if (!gpu::Ready() || !HasPicture(frame.picture)) {
        return;
    }
    // This has to come first, because the window's canvas and the output rectangle are built from
    // swapSize_.
    UpdateSwapChain();
    const Canvas window(swapSize_);
    const std::optional<Size> resolution = ActiveResolution(settings);
    if (resolution) {
        EnsureTexture(resolutionTarget_, *resolution, true);
    }
    const Canvas output = resolution ? Canvas(resolutionTarget_) : window;
    ComposeOn(output, frame);

    // Waiting after the composition lets the time spent on it count towards the frame's period.
    // The wait ends before `began` is taken, so it is not part of the time that is logged.
    limiter_.LimitFrameRate(settings.frameRateLimit);
    const uint64_t began = ClockMicros();
    ShowFrameRate(output);
    if (resolution) {
        window.Clear(gpu::kOpaqueBlack);
        window.Show(resolutionTarget_, OutputRect(settings, swapSize_));
    }
    // The picture is read before the swap, after which the back buffer's contents are no longer
    // defined.
    if (!screenshotPath_.empty()) {
        SaveScreenshot();
    }
    gpu::Present(settings.vsync != 0);

    // Exchanging the counters for empty ones makes each entry cover only the work since the
    // previous present.
    presentLog_.NotePresent(began, ClockMicros(), std::exchange(counters_, {}));
    lastFrameMillis = ClockMillis();
    KeepFpuSinglePrecision();
}

void GpuContext::ComposeOn(const Canvas& canvas, const Frame& frame) {
    // placement_ outlives the frame, so without this LastPlacement would go on reporting a panel
    // that is no longer shown.
    if (!frame.menu.panel || frame.menu.panel->texture == nullptr) {
        placement_.panelRect.reset();
    }
    canvas.Clear(gpu::kOpaqueBlack);
    Composition composition(canvas, frame, pointerTexture_, placement_);
    if (!frame.view || !HasPicture(frame.view->texture)) {
        composition.DrawPlain();
        return;
    }
    // Only the view target itself can have a resolve outstanding; a view in another texture is
    // used as it is.
    if (frame.view->texture == &viewTarget_) {
        ResolveViewTarget();
    }
    const ViewLayout layout =
        LayOutView(settings, canvas.Extent(), frame.picture->size, *frame.view, viewHeightUnits_);
    EnsureTexture(expandedFrame_, SizeOf(layout.expanded), true);
    composition.DrawWithView(layout, expandedFrame_);
}

void GpuContext::ShowFrameRate(const Canvas& canvas) {
    // Frames are counted even while the display is off, so the meter is up to date when it is
    // switched on.
    const int fps = frameRate_.CountFrame(ClockMillis());
    const std::string title = settings.showFps != 0 ? FormatToString("Vantral | FPS: %d", fps) : "Vantral";
    // title_ changes only together with the window's title. If another thread presents, the
    // difference remains and the title is set by a later frame on the window's own thread.
    if (title != title_ && PlatformIsWindowOfThisThread(window_)) {
        title_ = title;
        PlatformSetWindowTitle(window_, title);
    }
    if (settings.showFps != 0) {
        DrawFpsDigits(canvas, fps);
    }
}

void GpuContext::SaveScreenshot() {
    // The request is cleared before anything can fail, so a failed screenshot is not tried again
    // in every frame.
    const std::string path = std::exchange(screenshotPath_, {});
    const std::vector<uint32_t> pixels = gpu::ScreenRead();
    if (pixels.empty()) {
        LogPrintf("screenshot: could not read the picture");
        return;
    }
    // The picture comes from the window's buffer, so it has the size of the swap chain, bars
    // included, and not that of the set resolution.
    const bool written = FileWriteAll(path, EncodeOpaqueBitmap(pixels, swapSize_));
    LogPrintf("screenshot: %s (%dx%d)%s", path.c_str(), swapSize_.width, swapSize_.height,
              written ? "" : " could not be written");
}

}  // namespace vantral
