// A viewport: the part of the render target that draws go to, with its clip volume and its lights.
#pragma once

#include "core/graphics/d3d/light.h"
#include "core/graphics/d3d/object_list.h"

namespace vantral {

class Device;

class Viewport final : public GraphicsObject<Viewport, InterfaceTag::kViewport, IDirect3DViewport2> {
public:
    // Null until the game has set them.
    [[nodiscard]] const D3dViewport2* Values() const { return values_.size != 0 ? &values_ : nullptr; }
    [[nodiscard]] const ObjectList<Light>& Lights() const { return lights_; }

    // The device that it was last added to, which holds a reference to it.
    Device* device = nullptr;

    HRESULT GAME_API QueryInterface(const Guid* iid, void** object) override;
    HRESULT GAME_API Initialize(IUnknown*) override { return kDdErrAlreadyInitialised; }
    HRESULT GAME_API GetViewport(D3dViewport* viewport) override;
    HRESULT GAME_API SetViewport(const D3dViewport* viewport) override;
    HRESULT GAME_API GetViewport2(D3dViewport2* viewport) override;
    HRESULT GAME_API SetViewport2(const D3dViewport2* viewport) override;
    HRESULT GAME_API TransformVertices(uint32_t count, void* data, uint32_t flags,
                                       uint32_t* offScreen) override;
    HRESULT GAME_API LightElements(uint32_t count, void* data) override;
    HRESULT GAME_API SetBackground(uint32_t material) override;
    HRESULT GAME_API GetBackground(uint32_t* material, BOOL* valid) override;
    HRESULT GAME_API SetBackgroundDepth(IDirectDrawSurface* surface) override;
    HRESULT GAME_API GetBackgroundDepth(IDirectDrawSurface** surface, BOOL* valid) override;
    HRESULT GAME_API Clear(uint32_t count, const Rect* rects, uint32_t flags) override;
    HRESULT GAME_API AddLight(IDirect3DLight* light) override;
    HRESULT GAME_API DeleteLight(IDirect3DLight* light) override;
    HRESULT GAME_API NextLight(IDirect3DLight* light, IDirect3DLight** next, uint32_t flags) override;

private:
    D3dViewport2 values_{};
    uint32_t background_ = 0;
    ObjectList<Light> lights_;
};

Rect RectOf(const D3dViewport2& viewport);

}  // namespace vantral
