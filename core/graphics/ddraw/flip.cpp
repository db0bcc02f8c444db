/*
 * Turns flips and direct writes to the primary into frames for gpuContext. A flip is shown at once
 * and drops any waiting write. A direct write is shown only when enough time has passed since the
 * last one shown that way; until then it waits in pendingPrimary for PresentPendingPrimary to try
 * again. The remembered surfaces are plain pointers used under graphicsLock, so a dying surface
 * must be passed to ForgetPresentedSurface before it is freed.
 */
#include "core/graphics/ddraw/flip.h"

#include "core/graphics/census.h"
#include "core/graphics/context/gpu_context.h"
#include "core/graphics/ddraw/blt_watch.h"
#include "core/graphics/ddraw/surface.h"
#include "core/graphics/ddraw/view_record.h"
#include "core/graphics/listeners.h"
#include "core/platform/clock.h"

namespace vantral {
namespace {

// Some 240 presents a second.
constexpr uint64_t kDirectPresentMicros = 4165;

Surface* pendingPrimary = nullptr;
Surface* lastFrontSurface = nullptr;
// Set by direct writes alone, so a flip does not delay the write that follows it.
std::optional<uint64_t> lastPrimaryPresentAt;

enum class Showing { kFirstTime, kAgain };

// A repeat asks for no film frame and reads the last message rectangle instead of taking a new
// one.
void Present(const SurfaceImage& image, Showing showing) {
    const PictureLayers& layers = image.layers;
    Frame frame = {.picture = &image.texture, .menu = menuListener->MenuFrame()};
    if (showing == Showing::kFirstTime) {
        frame.film = filmListener->FrameForPresent();
    }
    if (layers.pointer) {
        frame.pointer = layers.pointer->rect;
    }
    // The shared pointer keeps the captured texture alive until Present returns. If it has
    // expired, the current view target is shown in the hole instead.
    const std::shared_ptr<const GpuTexture> captured = layers.viewTexture.lock();
    if (layers.hasHole) {
        frame.view = {
            .texture = captured ? captured.get() : gpuContext.ViewTarget().colour,
            .top = viewTopFraction,
            .height = viewHeightFraction,
            .hudBand = layers.hudBand,
            .messageRect = showing == Showing::kAgain ? LastMessageRect() : TakeMessageRect(layers.dimmed),
            .dim = layers.dimmed ? std::optional(LastDimPattern()) : std::nullopt,
        };
    }
    gpuContext.Present(frame);
}

}  // namespace

HRESULT FlipAndPresent(Surface& front) {
    ReportMissingScenery(missionListener->GameMissionScreenShown());
    CensusNoteFlip();
    Surface* back = front.FindBackBuffer();
    if (back == nullptr) {
        return kDdErrNotFlippable;
    }
    SurfaceImage& image = front.image;
    // When either image cannot be synced nothing is exchanged or shown, yet the game is told that
    // the flip worked.
    if (!image.SyncGpu() || !back->image.SyncGpu()) {
        return kOk;
    }
    image.FlipWith(back->image);
    CensusLog("flip, front hole=%d frozen=%d", image.layers.hasHole, !image.layers.viewTexture.expired());
    lastFrontSurface = &front;
    pendingPrimary = nullptr;
    Present(image, Showing::kFirstTime);
    return kOk;
}

void PresentIfPrimary(Surface& written) {
    if (!written.IsPrimary()) {
        return;
    }
    const uint64_t now = ClockMicros();
    // After a showing at 10000, a write at 14165 still waits and one at 14166 is shown. The first
    // write has no earlier time and never waits.
    if (lastPrimaryPresentAt && now - *lastPrimaryPresentAt <= kDirectPresentMicros) {
        pendingPrimary = &written;
    } else if (written.image.SyncGpu()) {
        Present(written.image, Showing::kFirstTime);
        pendingPrimary = nullptr;
        lastPrimaryPresentAt = now;
    }
}

void PresentLaterIfPrimary(Surface& written) {
    if (written.IsPrimary()) {
        pendingPrimary = &written;
    }
}

void PresentPendingPrimary() {
    const std::lock_guard lock(graphicsLock);
    if (pendingPrimary != nullptr) {
        // The interval is checked again here, so the write may stay pending for a later call.
        PresentIfPrimary(*pendingPrimary);
    }
}

void PresentFrontAgain() {
    const std::lock_guard lock(graphicsLock);
    if (lastFrontSurface != nullptr) {
        Present(lastFrontSurface->image, Showing::kAgain);
    }
}

void ForgetPresentedSurface(const Surface& dying) {
    // One surface can be remembered in both places, so the loop does not stop at the first match.
    for (Surface** remembered : {&pendingPrimary, &lastFrontSurface}) {
        if (*remembered == &dying) {
            *remembered = nullptr;
        }
    }
}

}  // namespace vantral
