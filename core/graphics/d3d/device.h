// Direct3D's device: it keeps the game's states and turns each draw into work for the renderer.
#pragma once

#include "core/graphics/d3d/device_state.h"
#include "core/graphics/d3d/mesh.h"
#include "core/graphics/ddraw/surface.h"

namespace vantral {

// The overrides that use the viewport list, the states or the render target take graphicsLock
// themselves, so a new one that touches these members should do the same. The small inline
// accessors do not lock.
class Device final : public GraphicsObject<Device, InterfaceTag::kDevice, IDirect3DDevice2> {
public:
    Device(IDirect3D2& owner, Surface& renderTarget);
    ~Device();

    // Needs no null test: the constructor takes the target by reference, and SetRenderTarget
    // refuses a null surface. The result refers to the surface that is current now, and a later
    // SetRenderTarget may release it.
    [[nodiscard]] Surface& RenderTarget() const { return *renderTarget_; }

    HRESULT GAME_API QueryInterface(const Guid* iid, void** object) override;
    HRESULT GAME_API GetCaps(D3dDeviceDesc* hardware, D3dDeviceDesc* software) override;
    HRESULT GAME_API EnumTextureFormats(EnumDescsCallback callback, void* context) override;
    HRESULT GAME_API GetDirect3D(IDirect3D2** direct3D) override { return HandOut(direct3D, owner_.Get()); }
    HRESULT GAME_API SetRenderTarget(IDirectDrawSurface* surface, uint32_t flags) override;
    HRESULT GAME_API GetRenderTarget(IDirectDrawSurface** surface) override;

    HRESULT GAME_API AddViewport(IDirect3DViewport2* viewport) override;
    HRESULT GAME_API DeleteViewport(IDirect3DViewport2* viewport) override;
    HRESULT GAME_API NextViewport(IDirect3DViewport2* viewport, IDirect3DViewport2** next,
                                  uint32_t flags) override;
    // Also adds the viewport to this device if it belongs to another or to none, so a separate
    // AddViewport is not required first.
    HRESULT GAME_API SetCurrentViewport(IDirect3DViewport2* viewport) override;
    HRESULT GAME_API GetCurrentViewport(IDirect3DViewport2** viewport) override;

    HRESULT GAME_API GetRenderState(uint32_t state, uint32_t* value) override;
    HRESULT GAME_API SetRenderState(uint32_t state, uint32_t value) override;
    HRESULT GAME_API GetLightState(uint32_t state, uint32_t* value) override;
    HRESULT GAME_API SetLightState(uint32_t state, uint32_t value) override;
    HRESULT GAME_API SetTransform(D3dTransform type, const gpu::Matrix* matrix) override;
    HRESULT GAME_API GetTransform(D3dTransform type, gpu::Matrix* matrix) override;
    HRESULT GAME_API MultiplyTransform(D3dTransform type, const gpu::Matrix* matrix) override;

    // Begin or BeginIndexed opens a collection, Vertex or Index adds to it one element at a time,
    // and End finishes it. The two Draw methods below take whole arrays in a single call instead.
    HRESULT GAME_API Begin(D3dPrimitive primitive, D3dVertexType type, uint32_t flags) override;
    HRESULT GAME_API BeginIndexed(D3dPrimitive primitive, D3dVertexType type, const D3dVertex* vertices,
                                  uint32_t count, uint32_t flags) override;
    HRESULT GAME_API Vertex(const D3dVertex* vertex) override;
    HRESULT GAME_API Index(uint16_t index) override;
    HRESULT GAME_API End(uint32_t flags) override;
    HRESULT GAME_API DrawPrimitive(D3dPrimitive primitive, D3dVertexType type, const D3dVertex* vertices,
                                   uint32_t count, uint32_t flags) override;
    // The indices have 16 bits, so one call can reach vertices 0 to 65,535 at most.
    HRESULT GAME_API DrawIndexedPrimitive(D3dPrimitive primitive, D3dVertexType type,
                                          const D3dVertex* vertices, uint32_t vertexCount,
                                          const uint16_t* indices, uint32_t indexCount,
                                          uint32_t flags) override;

    // Draws need no scene, and neither statistics nor a clip status are kept.
    HRESULT GAME_API BeginScene() override { return kOk; }
    HRESULT GAME_API EndScene() override { return kOk; }
    HRESULT GAME_API GetStats(D3dStats* stats) override;
    HRESULT GAME_API SetClipStatus(const D3dClipStatus*) override { return kOk; }
    HRESULT GAME_API GetClipStatus(D3dClipStatus* status) override;

    HRESULT GAME_API SwapTextureHandles(IDirect3DTexture2*, IDirect3DTexture2*) override {
        return Unimplemented("Device::SwapTextureHandles", kOk);
    }

private:
    // A draw between Begin or BeginIndexed and End.
    struct Collection {
        D3dPrimitive primitive;
        D3dVertexType vertexType;
        // A span copies nothing, so the game has to keep its array valid until End. The optional
        // lets an indexed collection over an empty array be told from one that has no array.
        std::optional<std::span<const D3dVertex>> indexedVertices;  // the game's array
        std::vector<D3dVertex> vertices;
        std::vector<uint16_t> indices;
    };

    // Can be const because it changes the viewport and not the device.
    void Disown(Viewport& viewport) const;
    gpu::Matrix* MatrixOf(D3dTransform type);
    void DrawVertices(const Batch& batch);

    ComPtr<IDirect3D2> owner_;
    ComPtr<Surface> renderTarget_;
    // Holds a reference to each viewport, which keeps those that the game has released alive until
    // they are deleted here or the device goes.
    ObjectList<Viewport> viewports_;
    // A plain pointer without a reference, so it must be null or point to a viewport in
    // viewports_. SetCurrentViewport adds the viewport before storing it, and DeleteViewport
    // clears the pointer before the list lets go.
    Viewport* currentViewport_ = nullptr;
    DeviceState state_;
    // Empty while no collection is open.
    std::optional<Collection> collection_;
};

}  // namespace vantral
