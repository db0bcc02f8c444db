/*
 * Decides for each draw and clear whether it goes to the game's own surface or to the renderer's
 * larger view target, and fits its viewport, scissor and screen transform to that place. The
 * choice rests on the viewport's shape and on whether this frame's main view has been prepared.
 * Preparing it cuts the hole in the back buffer, sizes the view target and sets the height of the
 * view band, against which doorways are then measured. The main view must therefore come before
 * its doorways. Its appearance after a long pause also tells the listeners that a mission has
 * begun.
 */
#include "core/graphics/d3d/view_routing.h"

#include <chrono>

#include "core/game/hooks/messages.h"
#include "core/graphics/census.h"
#include "core/graphics/d3d/sky_and_water.h"
#include "core/graphics/ddraw/direct_draw.h"
#include "core/graphics/ddraw/view_record.h"
#include "core/graphics/listeners.h"
#include "core/platform/clock.h"
#include "core/platform/log.h"
#include "core/win32/kernel/game_clock.h"

namespace vantral {
namespace {

// In the game's pixels. A viewport that ends higher than this is too low to be the main view.
constexpr int kLowestMainView = 100;
// Measured on the game's clock; a gap of exactly this length is not yet a pause.
constexpr uint32_t kViewPauseMillis = 3000;
constexpr double kLongestLoadSeconds = 300;

// The surface the game named, the whole view target, or a part of the view target.
enum class Route { kOwnSurface, kMainView, kDoorway };

// Empty until the first 3D view, which therefore counts as shown again.
std::optional<uint32_t> last3DViewMs;

// Once the frame's main view is known, a lower one across the full width is a doorway.
bool IsMainView(const Surface& target, const Rect& viewport) {
    const Size size = target.Extent();
    // The main view starts in the top left corner and spans the full width. On a 640x480 surface
    // one of 640x380 qualifies, while one of 640x90 or 600x380 does not.
    if (viewport.left != 0 || viewport.top != 0 || viewport.right != size.width ||
        viewport.bottom < kLowestMainView || viewport.bottom > size.height) {
        return false;
    }
    // The height is only compared once the view is prepared, since until then it may be left from
    // an earlier view. With a view 380 high, a later viewport of 640x200 is turned away here and
    // can be routed as a doorway.
    if (target.image.progress.viewPrepared && viewport.bottom < gpuContext.ViewHeightUnits()) {
        LogOnce("fullwidthdoor", "doorway viewport across the full width (%dx%d): drawn clipped to its area",
                viewport.right, viewport.bottom);
        return false;
    }
    return true;
}

// In the game's pixels, with the height last set by Prepare3DView.
Rect ViewBandOf(const Surface& target) { return {0, 0, target.Extent().width, gpuContext.ViewHeightUnits()}; }

bool IsDoorwayView(const Surface& target, const Rect& viewport) {
    const Rect band = ViewBandOf(target);
    // Before the view is prepared, the band to compare with is not settled, so nothing counts as a
    // doorway.
    return target.image.progress.viewPrepared && !viewport.Empty() && viewport.right <= band.right &&
           viewport.bottom <= band.bottom;
}

Route RouteOf(const Surface& target, const D3dViewport2* viewport) {
    if (viewport == nullptr || !target.IsBackBuffer()) {
        return Route::kOwnSurface;
    }
    // Must be asked before the doorway test, which the full band would pass as well.
    if (IsMainView(target, RectOf(*viewport))) {
        return Route::kMainView;
    }
    return IsDoorwayView(target, RectOf(*viewport)) ? Route::kDoorway : Route::kOwnSurface;
}

void AnnounceViewShownAgain() {
    const std::chrono::duration<double> unixTime = std::chrono::system_clock::now().time_since_epoch();
    LogPrintf("3D view shown again (unix time %.1f)", unixTime.count());
    if (const std::optional<uint64_t> releasedAt = TakeDirectDrawReleaseTime()) {
        const double seconds = static_cast<double>(ClockMicros() - *releasedAt) / 1e6;
        // A longer time is not logged as a load, but the listeners below are told all the same.
        if (seconds < kLongestLoadSeconds) {
            LogPrintf("timing: mission loaded in %.2f s (from the game setting up its screen to the 3D view)",
                      seconds);
        }
    }
    missionListener->ResetMissionKeys();
    musicListener->MissionStarted();
}

// By the game's clock, which stands still in the GOCODE MENU: a long stay there is no new mission.
void NoteViewShown() {
    menuListener->ForgetMenuScreen();
    const uint32_t now = GameClockMillis();
    // Replaced on every call, so the gap is the one between two successive uses of the view, not
    // the time since the mission began.
    const std::optional<uint32_t> last = std::exchange(last3DViewMs, now);
    // Unsigned subtraction stays right when the clock wraps: from 4,294,967,000 to 500 is 796 ms.
    if (!last || now - *last > kViewPauseMillis) {
        AnnounceViewShownAgain();
    }
}

Size ViewTargetSize(Size picture, int viewHeight) {
    if (WidescreenActive(settings)) {
        // Widescreen takes the full output width and leaves the HUD its height below. Otherwise
        // the view gets its share of the fitted picture: 1080 pixels for a 480-line picture with a
        // view of 380 lines make 855.
        const Size output = gpuContext.OutputSize();
        return {output.width, output.height - HudHeight(settings, output, viewHeight)};
    }
    const Rect fit = gpuContext.FitRect(picture);
    return {fit.Width(), RoundToInt(static_cast<double>(fit.Height()) * viewHeight / picture.height)};
}

// Cuts the hole, once in a frame unless the game paints over it.
void Prepare3DView(Surface& target, const Rect& viewport) {
    // Comes before the early return, so that each main-view draw or clear renews the time.
    // Otherwise a view prepared once would seem to have paused.
    NoteViewShown();
    SurfaceImage& image = target.image;
    // Prepares again only if the hole is gone and the game has filled it since.
    if (image.progress.viewPrepared && (image.layers.hasHole || !image.progress.holeFilled)) {
        return;
    }
    image.progress.viewPrepared = true;
    image.progress.holeFilled = false;
    // Replaces the whole record, so the other layers fall back to their defaults.
    image.layers = {.hasHole = true};

    // Sets the height that ViewBandOf, and with it the doorway test, goes by from now on.
    gpuContext.SetViewHeightUnits(viewport.Height());
    gpuContext.EnsureViewTarget(ViewTargetSize(target.Extent(), viewport.Height()));
    // The view's place as shares of the surface: 380 lines of 480 from the top give 0 and about
    // 0.79.
    const FractionRect band = FractionOf(viewport, target.Extent());
    viewTopFraction = band.top;
    viewHeightFraction = band.bottom - band.top;
    // Colour 0 has no alpha either, which is what makes this area a hole. The depth is left alone.
    gpuContext.Clear({&image.texture}, viewport, 0, std::nullopt);
}

GpuTarget OwnTargetOf(Surface& target) {
    Surface* zBuffer = target.FindZBuffer();
    if (zBuffer == nullptr) {
        return {&target.image.texture};
    }
    // The depth buffer gets the colour surface's size, so that the two can be used together.
    GpuContext::EnsureDepth(zBuffer->depth, target.Extent());
    return {&target.image.texture, &zBuffer->depth};
}

// A part of the game's view band, in pixels of the view target: x, y, width, height.
gpu::Vec4 InViewTarget(const Surface& target, const Rect& area) {
    const Size size = gpuContext.ViewTarget().colour->size;
    const Rect band = ViewBandOf(target);
    // Scales each axis by itself: with a target 1280 wide and a band of 640, an x of 100 becomes
    // 200.
    const float scaleX = static_cast<float>(size.width) / static_cast<float>(band.Width());
    const float scaleY = static_cast<float>(size.height) / static_cast<float>(band.Height());
    const auto [x, y, width, height] = gpu::ViewportOf(area);
    return {x * scaleX, y * scaleY, width * scaleX, height * scaleY};
}

// The same, as all the pixels that it touches.
Rect PixelsInViewTarget(const Surface& target, const Rect& area) {
    const Size size = gpuContext.ViewTarget().colour->size;
    const Rect band = ViewBandOf(target);
    // Cut to the band first, so no part can reach beyond the view target.
    const Rect part = Intersection(area, band);
    if (part.Empty()) {
        return {};
    }
    // Rounds the left and top down and the right and bottom up, so no touched pixel is lost at an
    // edge. With a target 1000 wide and a band of 640, 101 to 203 becomes 157 to 318.
    return {part.left * size.width / band.Width(), part.top * size.height / band.Height(),
            (part.right * size.width + band.Width() - 1) / band.Width(),
            (part.bottom * size.height + band.Height() - 1) / band.Height()};
}

// Stretches this area of the game's screen over the whole of the renderer's viewport.
gpu::Vec4 ScreenToNdc(const Rect& area) {
    // The result is x scale, x offset, y scale, y offset. For 640x480 at the corner, x runs from
    // -1 at 0 to 1 at 640, and y from 1 at 0 to -1 at 480, as the screen counts downwards. The
    // area must not be empty.
    const auto [x, y, width, height] = gpu::ViewportOf(area);
    return {2 / width, -1 - 2 * x / width, -2 / height, 1 + 2 * y / height};
}

struct Bounds {
    float left;
    float top;
    float right;
    float bottom;
};

Bounds BoundsOf(const gpu::Mesh& mesh) {
    // Starts inside out, so that the first vertex replaces all four sides.
    Bounds bounds = {INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const gpu::Vertex& vertex : mesh.vertices) {
        const float x = vertex.position[0];
        const float y = vertex.position[1];
        bounds = {std::min(bounds.left, x), std::min(bounds.top, y), std::max(bounds.right, x),
                  std::max(bounds.bottom, y)};
    }
    return bounds;
}

// A sprite, such as the reticle, keeps its centre's place in the view but gets the HUD's scale and shape.
gpu::Vec4 SpriteToNdc(const Rect& viewport, const Bounds& bounds) {
    const gpu::Vec4 stretched = ScreenToNdc(viewport);
    const WidescreenFactors widening = gpuContext.WidescreenScale();
    const float ratio = gpuContext.LastPlacement().hudViewRatio;
    const float scaleX = stretched[0] * ratio / widening.x;
    const float scaleY = stretched[2] * ratio / widening.y;
    const float centreX = (bounds.left + bounds.right) / 2;
    const float centreY = (bounds.top + bounds.bottom) / 2;
    // The offset makes up for the change of scale at the centre. If the x scale falls from
    // 0.003125 to 0.0025 with the centre at 320, the offset goes from -1 to -0.8, and the centre
    // still lands on 0.
    return {scaleX, stretched[1] + (stretched[0] - scaleX) * centreX, scaleY,
            stretched[3] + (stretched[2] - scaleY) * centreY};
}

// Transformed vertices need no help: the camera's hook has widened the game's own projection.
void PlaceInMainView(Draw& draw) {
    draw.state.call.scissor = WholeRect(gpuContext.ViewTarget().colour->size);
    draw.state.call.viewport = gpu::ViewportOf(draw.state.call.scissor);
    if (!draw.PreTransformed()) {
        return;
    }
    const Bounds bounds = BoundsOf(draw.mesh);
    // What spans more than half the viewport's width counts as a layer and is stretched with the
    // view; the rest are sprites. In a viewport 640 wide, a width of exactly 320 is still a
    // sprite.
    const bool big = bounds.right - bounds.left > static_cast<float>(draw.viewport.Width()) / 2;
    // Needs a mesh with at least one vertex.
    const gpu::Vec4& first = draw.mesh.vertices.front().position;
    CensusLog("  TL %s x %.1f..%.1f y %.1f..%.1f z %.4f rhw %.5f sky=%d vp %dx%d", big ? "big" : "small",
              bounds.left, bounds.right, bounds.top, bounds.bottom, first[2], first[3],
              messageListObject != nullptr, draw.viewport.Width(), draw.viewport.Height());
    if (big) {
        draw.state.constants.tlTransform = ScreenToNdc(draw.viewport);
        ApplySkyDome(draw);
    } else {
        draw.state.constants.tlTransform = SpriteToNdc(draw.viewport, bounds);
    }
}

void PlaceInDoorway(const Surface& target, Draw& draw) {
    const Rect& doorway = draw.viewport;
    draw.state.call.scissor = PixelsInViewTarget(target, doorway);
    // Pre-transformed vertices have places on the game's screen, so they are mapped through the
    // whole band and the scissor alone cuts them to the doorway. Other vertices are projected into
    // the doorway itself.
    draw.state.call.viewport = InViewTarget(target, draw.PreTransformed() ? ViewBandOf(target) : doorway);
    draw.state.constants.tlTransform = ScreenToNdc(ViewBandOf(target));
    LogOnce("subview", "doorway viewport %dx%d at %d,%d drawn into the widescreen 3D view", doorway.Width(),
            doorway.Height(), doorway.left, doorway.top);
}

void PlaceOnOwnSurface(const Surface& target, Draw& draw) {
    const Rect whole = WholeRect(target.Extent());
    // An empty viewport, as when the game gave none, does not cut anything off.
    draw.state.call.scissor = draw.viewport.Empty() ? whole : draw.viewport;
    draw.state.call.viewport = gpu::ViewportOf(draw.PreTransformed() ? whole : draw.viewport);

    // Direct3D has the centres of pixels at whole numbers, OpenGL their corners.
    gpu::Vec4& toNdc = draw.state.constants.tlTransform;
    toNdc = ScreenToNdc(whole);
    // Half a pixel's worth of the scale, added on both axes. On a surface 640 wide, x 0 lands on
    // -1 + 1/640, the centre of the first pixel.
    toNdc[1] += toNdc[0] / 2;
    toNdc[3] += toNdc[2] / 2;
}

Vec3 EyeOf(const gpu::Matrix& view) {
    const auto along = [&](const gpu::Vec4& axis) {
        // Undoes the view's translation along its rotated axes, which avoids inverting the matrix
        // but holds only for one without scaling. With no rotation and a translation of 0, 0, 5
        // the eye is at 0, 0, -5.
        return -(axis[0] * view[3][0] + axis[1] * view[3][1] + axis[2] * view[3][2]);
    };
    return {along(view[0]), along(view[1]), along(view[2])};
}

}  // namespace

GpuTarget RouteDraw(Surface& renderTarget, const D3dViewport2* viewport, Draw& draw) {
    switch (RouteOf(renderTarget, viewport)) {
    case Route::kOwnSurface:
        PlaceOnOwnSurface(renderTarget, draw);
        renderTarget.image.NoteGpuWrite();
        return OwnTargetOf(renderTarget);
    case Route::kMainView:
        // Must come before the placing, which reads the view target's size and the view's height.
        Prepare3DView(renderTarget, draw.viewport);
        PlaceInMainView(draw);
        break;
    case Route::kDoorway: PlaceInDoorway(renderTarget, draw); break;
    }
    // Only transformed scenery tells where the camera is: pre-transformed vertices do not go
    // through the view matrix, and the sky is left out. Draws on the game's own surface have
    // returned above.
    if (!draw.PreTransformed() && !IsSky(draw)) {
        NoteSceneryDraw(EyeOf(draw.device.view));
    }
    return gpuContext.ViewTarget();
}

void ClearViewport(Surface& renderTarget, const D3dViewport2& viewport, std::span<const Rect> areas,
                   std::optional<uint32_t> colour, std::optional<float> depth) {
    const GpuTarget view = gpuContext.ViewTarget();
    switch (RouteOf(renderTarget, &viewport)) {
    case Route::kOwnSurface:
        for (const Rect& area : areas) {
            gpuContext.Clear(OwnTargetOf(renderTarget), area, colour, depth);
        }
        // A clear of the depth alone leaves the picture as it was.
        if (colour) {
            renderTarget.image.NoteGpuWrite();
        }
        break;
    case Route::kMainView:
        Prepare3DView(renderTarget, RectOf(viewport));
        // The caller's areas are not used here: a clear of the main view covers the whole view
        // target.
        gpuContext.Clear(view, WholeRect(view.colour->size), colour, depth);
        renderTarget.image.NoteGpuWrite();
        break;
    case Route::kDoorway:
        for (const Rect& area : areas) {
            gpuContext.Clear(view, PixelsInViewTarget(renderTarget, area), colour, depth);
        }
        break;
    }
}

}  // namespace vantral
