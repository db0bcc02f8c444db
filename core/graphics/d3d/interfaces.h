// The interfaces of Direct3D 5.
#pragma once

#include "core/graphics/d3d/types.h"
#include "core/graphics/ddraw/interfaces.h"

namespace vantral {

// Declared ahead because IDirect3DDevice2::GetDirect3D names it before its definition.
struct IDirect3D2;

// The game carries its own copies of these identifiers and passes them in, so every byte has to
// match.
constexpr Guid kIidDirect3D = {0x3BBA0080, 0x2421, 0x11CF, {0xA3, 0x1A, 0x00, 0xAA, 0x00, 0xB9, 0x33, 0x56}};
constexpr Guid kIidDirect3D2 = {0x6AAE1EC1, 0x662A, 0x11D0, {0x88, 0x9D, 0x00, 0xAA, 0x00, 0xBB, 0xB7, 0x6A}};
constexpr Guid kIidDirect3DDevice2 = {
    0x93281501, 0x8CF8, 0x11D0, {0x89, 0xAB, 0x00, 0xA0, 0xC9, 0x05, 0x41, 0x29}};
constexpr Guid kIidDirect3DViewport = {
    0x4417C146, 0x33AD, 0x11CF, {0x81, 0x6F, 0x00, 0x00, 0xC0, 0x20, 0x15, 0x6E}};
constexpr Guid kIidDirect3DViewport2 = {
    0x93281500, 0x8CF8, 0x11D0, {0x89, 0xAB, 0x00, 0xA0, 0xC9, 0x05, 0x41, 0x29}};
constexpr Guid kIidDirect3DLight = {
    0x4417C142, 0x33AD, 0x11CF, {0x81, 0x6F, 0x00, 0x00, 0xC0, 0x20, 0x15, 0x6E}};
// The two material interfaces have separate identifiers because their method tables differ, so a
// pointer to one cannot stand in for the other.
constexpr Guid kIidDirect3DMaterial = {
    0x4417C144, 0x33AD, 0x11CF, {0x81, 0x6F, 0x00, 0x00, 0xC0, 0x20, 0x15, 0x6E}};
constexpr Guid kIidDirect3DMaterial2 = {
    0x93281503, 0x8CF8, 0x11D0, {0x89, 0xAB, 0x00, 0xA0, 0xC9, 0x05, 0x41, 0x29}};
// The first device that EnumDevices offers and the one that FindDevice reports.
constexpr Guid kIidDirect3DHalDevice = {
    0x84E63DE0, 0x46AA, 0x11CF, {0x81, 0x6F, 0x00, 0x00, 0xC0, 0x20, 0x15, 0x6E}};
constexpr Guid kIidDirect3DRgbDevice = {
    0xA4665C60, 0x2673, 0x11CF, {0xA3, 0x1A, 0x00, 0xAA, 0x00, 0xB9, 0x33, 0x56}};

using EnumDevicesCallback = HRESULT(GAME_API*)(Guid* guid, char* description, char* name,
                                               D3dDeviceDesc* hardware, D3dDeviceDesc* software,
                                               void* context);

// In this and the following interfaces the order of the methods is the layout of the table through
// which the game calls. Adding, removing or moving one shifts those after it, and the game would
// call the wrong method. The parameters and GAME_API are fixed in the same way.
struct IDirect3DLight : IUnknown {
    virtual HRESULT GAME_API Initialize(IUnknown* direct3D) = 0;
    virtual HRESULT GAME_API SetLight(const D3dLight2* light) = 0;
    virtual HRESULT GAME_API GetLight(D3dLight2* light) = 0;
};

// Initialize comes first here, so SetMaterial is in slot 4, counting from 0 after the three of
// IUnknown. In IDirect3DMaterial2 it is in slot 3.
struct IDirect3DMaterial : IUnknown {
    virtual HRESULT GAME_API Initialize(IUnknown* direct3D) = 0;
    virtual HRESULT GAME_API SetMaterial(const D3dMaterial* material) = 0;
    virtual HRESULT GAME_API GetMaterial(D3dMaterial* material) = 0;
    // Gives the number by which other calls name the material, such as SetBackground of a
    // viewport. Material gives the same one whatever device is passed.
    virtual HRESULT GAME_API GetHandle(IUnknown* device, uint32_t* handle) = 0;
    virtual HRESULT GAME_API Reserve() = 0;
    virtual HRESULT GAME_API Unreserve() = 0;
};

// Lacks Initialize, Reserve and Unreserve. The three methods left have the same signatures as in
// the older interface, so one override in Material serves both tables.
struct IDirect3DMaterial2 : IUnknown {
    virtual HRESULT GAME_API SetMaterial(const D3dMaterial* material) = 0;
    virtual HRESULT GAME_API GetMaterial(D3dMaterial* material) = 0;
    virtual HRESULT GAME_API GetHandle(IUnknown* device, uint32_t* handle) = 0;
};

// IDirect3DViewport is the same without the last two methods.
struct IDirect3DViewport2 : IUnknown {
    virtual HRESULT GAME_API Initialize(IUnknown* direct3D) = 0;
    virtual HRESULT GAME_API GetViewport(D3dViewport* viewport) = 0;
    virtual HRESULT GAME_API SetViewport(const D3dViewport* viewport) = 0;
    virtual HRESULT GAME_API TransformVertices(uint32_t count, void* data, uint32_t flags,
                                               uint32_t* offScreen) = 0;
    virtual HRESULT GAME_API LightElements(uint32_t count, void* data) = 0;
    // Takes a handle from GetHandle, not a pointer to a material.
    virtual HRESULT GAME_API SetBackground(uint32_t material) = 0;
    virtual HRESULT GAME_API GetBackground(uint32_t* material, BOOL* valid) = 0;
    virtual HRESULT GAME_API SetBackgroundDepth(IDirectDrawSurface* surface) = 0;
    virtual HRESULT GAME_API GetBackgroundDepth(IDirectDrawSurface** surface, BOOL* valid) = 0;
    // The rectangles are an array of count elements, and the flags choose which buffers are
    // cleared.
    virtual HRESULT GAME_API Clear(uint32_t count, const Rect* rects, uint32_t flags) = 0;
    virtual HRESULT GAME_API AddLight(IDirect3DLight* light) = 0;
    virtual HRESULT GAME_API DeleteLight(IDirect3DLight* light) = 0;
    // The flags ask for the head of the list, its tail, or the light after the given one.
    virtual HRESULT GAME_API NextLight(IDirect3DLight* light, IDirect3DLight** next, uint32_t flags) = 0;
    // This pair uses the newer viewport structure, while GetViewport and SetViewport above use the
    // older one. Both versions stay in the table, as the game may call either.
    virtual HRESULT GAME_API GetViewport2(D3dViewport2* viewport) = 0;
    virtual HRESULT GAME_API SetViewport2(const D3dViewport2* viewport) = 0;
};

struct IDirect3DDevice2 : IUnknown {
    virtual HRESULT GAME_API GetCaps(D3dDeviceDesc* hardware, D3dDeviceDesc* software) = 0;
    virtual HRESULT GAME_API SwapTextureHandles(IDirect3DTexture2* first, IDirect3DTexture2* second) = 0;
    virtual HRESULT GAME_API GetStats(D3dStats* stats) = 0;
    virtual HRESULT GAME_API AddViewport(IDirect3DViewport2* viewport) = 0;
    virtual HRESULT GAME_API DeleteViewport(IDirect3DViewport2* viewport) = 0;
    // Walks the device's viewports in the way that NextLight walks a viewport's lights.
    virtual HRESULT GAME_API NextViewport(IDirect3DViewport2* viewport, IDirect3DViewport2** next,
                                          uint32_t flags) = 0;
    virtual HRESULT GAME_API EnumTextureFormats(EnumDescsCallback callback, void* context) = 0;
    virtual HRESULT GAME_API BeginScene() = 0;
    virtual HRESULT GAME_API EndScene() = 0;
    virtual HRESULT GAME_API GetDirect3D(IDirect3D2** direct3D) = 0;
    virtual HRESULT GAME_API SetCurrentViewport(IDirect3DViewport2* viewport) = 0;
    virtual HRESULT GAME_API GetCurrentViewport(IDirect3DViewport2** viewport) = 0;
    virtual HRESULT GAME_API SetRenderTarget(IDirectDrawSurface* surface, uint32_t flags) = 0;
    virtual HRESULT GAME_API GetRenderTarget(IDirectDrawSurface** surface) = 0;
    // Opens a draw that is gathered call by call: Begin, then Vertex for each vertex, then End.
    // Nothing is drawn before End.
    virtual HRESULT GAME_API Begin(D3dPrimitive primitive, D3dVertexType type, uint32_t flags) = 0;
    // The indexed counterpart takes all vertices at once and is followed by Index calls and End.
    // Device refuses Vertex after this call, and Index after Begin, with kInvalidArgument.
    virtual HRESULT GAME_API BeginIndexed(D3dPrimitive primitive, D3dVertexType type,
                                          const D3dVertex* vertices, uint32_t count, uint32_t flags) = 0;
    virtual HRESULT GAME_API Vertex(const D3dVertex* vertex) = 0;
    virtual HRESULT GAME_API Index(uint16_t index) = 0;
    virtual HRESULT GAME_API End(uint32_t flags) = 0;
    virtual HRESULT GAME_API GetRenderState(uint32_t state, uint32_t* value) = 0;
    // Every state travels as 32 bits. A state that is a float, such as the start of the fog, is
    // passed as its bit pattern and not converted to an integer.
    virtual HRESULT GAME_API SetRenderState(uint32_t state, uint32_t value) = 0;
    virtual HRESULT GAME_API GetLightState(uint32_t state, uint32_t* value) = 0;
    virtual HRESULT GAME_API SetLightState(uint32_t state, uint32_t value) = 0;
    virtual HRESULT GAME_API SetTransform(D3dTransform type, const gpu::Matrix* matrix) = 0;
    virtual HRESULT GAME_API GetTransform(D3dTransform type, gpu::Matrix* matrix) = 0;
    virtual HRESULT GAME_API MultiplyTransform(D3dTransform type, const gpu::Matrix* matrix) = 0;
    virtual HRESULT GAME_API DrawPrimitive(D3dPrimitive primitive, D3dVertexType type,
                                           const D3dVertex* vertices, uint32_t count, uint32_t flags) = 0;
    // Indices count from the start of the given vertices. One index at or beyond vertexCount makes
    // Device drop the whole draw, though the call still returns kOk.
    virtual HRESULT GAME_API DrawIndexedPrimitive(D3dPrimitive primitive, D3dVertexType type,
                                                  const D3dVertex* vertices, uint32_t vertexCount,
                                                  const uint16_t* indices, uint32_t indexCount,
                                                  uint32_t flags) = 0;
    virtual HRESULT GAME_API SetClipStatus(const D3dClipStatus* status) = 0;
    virtual HRESULT GAME_API GetClipStatus(D3dClipStatus* status) = 0;
};

// Has no CreateDevice: in this version of Direct3D a device is got by querying a surface.
struct IDirect3D : IUnknown {
    virtual HRESULT GAME_API Initialize(const Guid* iid) = 0;
    virtual HRESULT GAME_API EnumDevices(EnumDevicesCallback callback, void* context) = 0;
    virtual HRESULT GAME_API CreateLight(IDirect3DLight** light, IUnknown* outer) = 0;
    virtual HRESULT GAME_API CreateMaterial(IDirect3DMaterial** material, IUnknown* outer) = 0;
    // Hands out the newer viewport interface even here. That works because the older table is its
    // beginning, so the methods an older caller knows are in the same slots.
    virtual HRESULT GAME_API CreateViewport(IDirect3DViewport2** viewport, IUnknown* outer) = 0;
    // D3D checks the search structure for null but reads nothing from it, hence the plain pointer.
    virtual HRESULT GAME_API FindDevice(const void* search, D3dFindDeviceResult* result) = 0;
};

// Without Initialize each shared method sits one slot earlier than in IDirect3D, EnumDevices in 3
// and not 4. D3D therefore inherits from both and answers each identifier with its own table.
struct IDirect3D2 : IUnknown {
    virtual HRESULT GAME_API EnumDevices(EnumDevicesCallback callback, void* context) = 0;
    virtual HRESULT GAME_API CreateLight(IDirect3DLight** light, IUnknown* outer) = 0;
    virtual HRESULT GAME_API CreateMaterial(IDirect3DMaterial2** material, IUnknown* outer) = 0;
    virtual HRESULT GAME_API CreateViewport(IDirect3DViewport2** viewport, IUnknown* outer) = 0;
    virtual HRESULT GAME_API FindDevice(const void* search, D3dFindDeviceResult* result) = 0;
    virtual HRESULT GAME_API CreateDevice(const Guid* kind, IDirectDrawSurface* target,
                                          IDirect3DDevice2** device) = 0;
};

}  // namespace vantral
