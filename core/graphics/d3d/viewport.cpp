/*
 * Keeps the state of a Direct3D viewport: its rectangle and clip volume, its background material
 * and its lights. The older and the newer form of the values share one store, the newer, and are
 * converted on the way in and out. Clear turns the background and flags into an optional colour
 * and depth and leaves the choice of target to ClearViewport. Access to the stored values,
 * background and lights is under the graphics lock.
 */
#include "core/graphics/d3d/viewport.h"

#include "core/graphics/census.h"
#include "core/graphics/d3d/device.h"
#include "core/graphics/d3d/material.h"
#include "core/graphics/d3d/view_routing.h"

namespace vantral {
namespace {

float ClipExtent(uint32_t pixels, float scale, float maximum) {
    // 640 pixels at a scale of 320 span 2 units. With a scale of 0 the extent comes from the half
    // extent instead, so nothing is divided by 0.
    return scale != 0 ? static_cast<float>(pixels) / scale : 2 * maximum;
}

float ScaleOf(uint32_t pixels, float clipExtent) {
    // The reverse of ClipExtent. Before any values are set the extent is 0, and the scale is then
    // given as 1.
    return clipExtent > 0 ? static_cast<float>(pixels) / clipExtent : 1;
}

uint32_t BackgroundColour(uint32_t materialHandle) {
    const D3dMaterial* material = Material::FromHandle(materialHandle);
    if (material == nullptr) {
        // No material gives 0, which is black without alpha; a material's colour is made opaque
        // below.
        return 0;
    }
    const auto level = [&](int channel) -> uint32_t {
        const float value = material->diffuse[channel];
        // Limits each channel to 0 to 255, and a NaN becomes 0. A diffuse of 1, 0.2, 0 gives 255,
        // 51, 0, or FF3300 before the alpha.
        return value > 0 ? RoundToInt(std::min(value, 1.0F) * 255) : 0;
    };
    return WithAlpha(level(0) << 16 | level(1) << 8 | level(2), kOpaque);
}

}  // namespace

Rect RectOf(const D3dViewport2& viewport) {
    // The right and bottom edges are the first pixels outside: x 10 with a width of 100 ends at
    // 110.
    return {static_cast<int32_t>(viewport.x), static_cast<int32_t>(viewport.y),
            static_cast<int32_t>(viewport.x + viewport.width),
            static_cast<int32_t>(viewport.y + viewport.height)};
}

HRESULT Viewport::QueryInterface(const Guid* iid, void** object) {
    return Query(iid, object,
                 {{kIidDirect3DViewport, As<IDirect3DViewport2>()},
                  {kIidDirect3DViewport2, As<IDirect3DViewport2>()}});
}

HRESULT Viewport::GetViewport(D3dViewport* viewport) {
    const std::lock_guard lock(graphicsLock);
    return Deliver(viewport, {.size = sizeof(D3dViewport),
                              .x = values_.x,
                              .y = values_.y,
                              .width = values_.width,
                              .height = values_.height,
                              .scaleX = ScaleOf(values_.width, values_.clipWidth),
                              .scaleY = ScaleOf(values_.height, values_.clipHeight),
                              .maxX = values_.clipWidth / 2,
                              .maxY = values_.clipHeight / 2,
                              .minZ = values_.minZ,
                              .maxZ = values_.maxZ});
}

HRESULT Viewport::SetViewport(const D3dViewport* viewport) {
    if (viewport == nullptr) {
        return kInvalidArgument;
    }
    const float clipWidth = ClipExtent(viewport->width, viewport->scaleX, viewport->maxX);
    const float clipHeight = ClipExtent(viewport->height, viewport->scaleY, viewport->maxY);
    // Centres the volume on 0, with clipY as its top edge. For 640x480 at a scale of 320 both
    // ways, the extents are 2 and 1.5, clipX is -1 and clipY 0.75. The size is left for
    // SetViewport2 to fill in.
    const D3dViewport2 values = {.x = viewport->x,
                                 .y = viewport->y,
                                 .width = viewport->width,
                                 .height = viewport->height,
                                 .clipX = -clipWidth / 2,
                                 .clipY = clipHeight / 2,
                                 .clipWidth = clipWidth,
                                 .clipHeight = clipHeight,
                                 .minZ = viewport->minZ,
                                 .maxZ = viewport->maxZ};
    // Takes the lock itself; up to here only the caller's structure and locals are used.
    return SetViewport2(&values);
}

HRESULT Viewport::GetViewport2(D3dViewport2* viewport) {
    const std::lock_guard lock(graphicsLock);
    return Deliver(viewport, values_);
}

HRESULT Viewport::SetViewport2(const D3dViewport2* viewport) {
    const std::lock_guard lock(graphicsLock);
    if (viewport == nullptr) {
        return kInvalidArgument;
    }
    values_ = *viewport;
    // Whatever size the caller wrote, a value other than 0 is stored, because Values() takes 0 to
    // mean that nothing was set.
    values_.size = sizeof values_;
    return kOk;
}

HRESULT Viewport::TransformVertices(uint32_t /*count*/, void* /*data*/, uint32_t /*flags*/,
                                    uint32_t* offScreen) {
    // Reports success and says that the vertices are not all off screen, while the vertices
    // themselves stay untouched.
    StoreIfAsked(offScreen, 0);
    return Unimplemented("Viewport::TransformVertices", kOk);
}

HRESULT Viewport::LightElements(uint32_t /*count*/, void* /*data*/) {
    // Unlike TransformVertices, this reports a failure to the caller.
    return Unimplemented("Viewport::LightElements", kNotImplemented);
}

HRESULT Viewport::SetBackground(uint32_t material) {
    const std::lock_guard lock(graphicsLock);
    // Only the handle is kept. Clear looks the material up each time, so a change to its diffuse
    // colour shows at the next clear.
    background_ = material;
    return kOk;
}

HRESULT Viewport::GetBackground(uint32_t* material, BOOL* valid) {
    const std::lock_guard lock(graphicsLock);
    StoreIfAsked(material, background_);
    // A handle of 0 stands for no background.
    StoreIfAsked(valid, background_ != 0 ? 1 : 0);
    return kOk;
}

HRESULT Viewport::SetBackgroundDepth(IDirectDrawSurface* /*surface*/) {
    // The surface is not kept, so GetBackgroundDepth reports none even after this has returned
    // success.
    return Unimplemented("Viewport::SetBackgroundDepth", kOk);
}

HRESULT Viewport::GetBackgroundDepth(IDirectDrawSurface** surface, BOOL* valid) {
    StoreIfAsked(surface, nullptr);
    StoreIfAsked(valid, 0);
    return kOk;
}

HRESULT Viewport::Clear(uint32_t count, const Rect* rects, uint32_t flags) {
    const std::lock_guard lock(graphicsLock);
    // Without a device there is no target to clear, and one whose texture cannot be brought up to
    // date is left alone. The game is told of success in both cases.
    if (device == nullptr || !device->RenderTarget().image.SyncGpu()) {
        return kOk;
    }
    CensusLog("viewport clear flags=%x count=%u vp=%u,%u %ux%u", flags, count, values_.x, values_.y,
              values_.width, values_.height);
    // A named local, as the span below only points at it and it must last through the call.
    const Rect whole = RectOf(values_);
    // With no rectangles given, the whole viewport is cleared. A flag that is not set passes no
    // value, so that buffer keeps its contents; the depth is cleared to 1, the far end.
    ClearViewport(
        device->RenderTarget(), values_,
        count != 0 && rects != nullptr ? std::span(rects, count) : std::span(&whole, 1),
        (flags & kD3dClearTarget) != 0 ? std::optional(BackgroundColour(background_)) : std::nullopt,
        (flags & kD3dClearZBuffer) != 0 ? std::optional(1.0F) : std::nullopt);
    return kOk;
}

HRESULT Viewport::AddLight(IDirect3DLight* light) {
    const std::lock_guard lock(graphicsLock);
    Light* added = Light::From(light);
    if (added == nullptr) {
        return kInvalidArgument;
    }
    // A light is not checked against the list, so one that is added twice is in it twice.
    lights_.push_back(ComPtr<Light>::Share(added));
    return kOk;
}

HRESULT Viewport::DeleteLight(IDirect3DLight* light) {
    const std::lock_guard lock(graphicsLock);
    // A light that is not in this viewport's list is an error and changes nothing.
    const auto found = FindIn(lights_, Light::From(light));
    if (found == lights_.end()) {
        return kInvalidArgument;
    }
    lights_.erase(found);
    return kOk;
}

HRESULT Viewport::NextLight(IDirect3DLight* light, IDirect3DLight** next, uint32_t flags) {
    const std::lock_guard lock(graphicsLock);
    // Unlike the device's viewports, a light asked for with both flags is the first.
    const uint32_t order = (flags & kD3dNextHead) != 0 ? kD3dNextHead : flags;
    return HandOutNext(next, lights_, Light::From(light), order);
}

}  // namespace vantral
