// DirectDraw's surfaces: the primary and its back buffers, off-screen pictures, textures and z-buffers.
#pragma once

#include "core/graphics/ddraw/clipper.h"
#include "core/graphics/ddraw/surface_dc.h"
#include "core/graphics/ddraw/surface_image.h"

namespace vantral {

// One object with one reference count behind all the interfaces the game may ask for. The picture
// and what is needed to draw it are in image, while the capabilities and attachments belong to the
// surface itself. That division lets a flip work on two images while the primary remains the
// primary. Methods the game calls take graphicsLock where they touch the image; the plain
// accessors do not, and rely on their caller.
class Surface final : public GraphicsObject<Surface, InterfaceTag::kSurface, IDirectDrawSurface3,
                                            IDirect3DTexture, IDirect3DTexture2> {
public:
    // Makes the surface with its flip chain or its mip levels. Null when its size is impossible.
    static Surface* Create(const DdSurfaceDesc& desc, Surface* parent = nullptr);
    ~Surface();

    static Surface* FromHandle(uint32_t handle);

    [[nodiscard]] Size Extent() const { return image.pixels.size; }
    [[nodiscard]] uint32_t Caps() const { return caps_; }
    [[nodiscard]] bool IsPrimary() const { return (caps_ & kDdsCapsPrimarySurface) != 0; }
    [[nodiscard]] bool IsBackBuffer() const { return (caps_ & kDdsCapsBackBuffer) != 0; }
    [[nodiscard]] bool IsZBuffer() const { return (caps_ & kDdsCapsZBuffer) != 0; }
    // Everything but the primary is called "back", textures included. Lock and GetDC use the name
    // only for render targets, where it fits.
    [[nodiscard]] const char* CensusName() const { return IsPrimary() ? "primary" : "back"; }

    [[nodiscard]] Surface* FindZBuffer() const;
    // Null when there is nothing to flip to, which FlipAndPresent reports as kDdErrNotFlippable.
    [[nodiscard]] Surface* FindBackBuffer() const;

    // Public because flipping, palette changes and drawing work on it directly. Whoever changes
    // its pixels, key or colours must also call the matching Note method, or the GPU may go on
    // using the old picture.
    SurfaceImage image;
    GpuDepth depth;                            // a z-buffer's, made by Direct3D
    // This pointer owns its texture, whereas image.layers.viewTexture is a weak one: when the last
    // owner lets go, Present falls back to the live view.
    std::shared_ptr<GpuTexture> capturedView;  // the 3D view as it was when a picture was copied here
    // Back to 0 after a lock for writing, because a verdict on the old picture says nothing about
    // the new one.
    uint8_t menuState = 0;                     // the menus' verdict on the picture

    HRESULT GAME_API QueryInterface(const Guid* iid, void** object) override;
    uint32_t GAME_API Release() override;

    HRESULT GAME_API AddAttachedSurface(IDirectDrawSurface* surface) override;
    HRESULT GAME_API DeleteAttachedSurface(uint32_t flags, IDirectDrawSurface* surface) override;
    HRESULT GAME_API EnumAttachedSurfaces(void* context, EnumSurfacesCallback callback) override;
    HRESULT GAME_API GetAttachedSurface(const uint32_t* caps, IDirectDrawSurface** surface) override;

    HRESULT GAME_API Blt(const Rect* to, IDirectDrawSurface* source, const Rect* from, uint32_t flags,
                         const DdBltFx* effects) override;
    HRESULT GAME_API BltFast(int32_t x, int32_t y, IDirectDrawSurface* source, const Rect* from,
                             uint32_t flags) override;
    HRESULT GAME_API Flip(IDirectDrawSurface* target, uint32_t flags) override;
    // Each Lock needs its Unlock: a write made through the pointer is neither noted nor shown
    // before that.
    HRESULT GAME_API Lock(const Rect* area, DdSurfaceDesc* desc, uint32_t flags, HANDLE event) override;
    HRESULT GAME_API Unlock(void* pixels) override;
    HRESULT GAME_API GetDC(HDC* dc) override;
    HRESULT GAME_API ReleaseDC(HDC dc) override;

    HRESULT GAME_API GetCaps(uint32_t* caps) override { return Deliver(caps, caps_); }
    HRESULT GAME_API GetPixelFormat(DdPixelFormat* format) override;
    HRESULT GAME_API GetSurfaceDesc(DdSurfaceDesc* desc) override;
    HRESULT GAME_API GetDDInterface(void** directDraw) override;
    HRESULT GAME_API GetClipper(IDirectDrawClipper** clipper) override;
    HRESULT GAME_API SetClipper(IDirectDrawClipper* clipper) override;
    HRESULT GAME_API GetColorKey(uint32_t flags, ColourKey* key) override;
    HRESULT GAME_API SetColorKey(uint32_t flags, const ColourKey* key) override;
    HRESULT GAME_API GetPalette(IDirectDrawPalette** palette) override;
    HRESULT GAME_API SetPalette(IDirectDrawPalette* palette) override;

    // This override, like PaletteChanged and Load below, fills a slot in both texture interfaces,
    // whose signatures agree. A change to one signature would split them and leave a method
    // without a body.
    HRESULT GAME_API GetHandle(IUnknown* device, uint32_t* handle) override;
    HRESULT GAME_API PaletteChanged(uint32_t start, uint32_t count) override;
    HRESULT GAME_API Load(IUnknown* source) override;

    // A surface is never busy, lost or paged out.
    HRESULT GAME_API GetBltStatus(uint32_t) override { return kOk; }
    HRESULT GAME_API GetFlipStatus(uint32_t) override { return kOk; }
    HRESULT GAME_API IsLost() override { return kOk; }
    HRESULT GAME_API Restore() override { return kOk; }
    HRESULT GAME_API PageLock(uint32_t) override { return kOk; }
    HRESULT GAME_API PageUnlock(uint32_t) override { return kOk; }
    HRESULT GAME_API Unload() override { return kOk; }

    // There are no overlays.
    HRESULT GAME_API AddOverlayDirtyRect(const Rect*) override { return kNotImplemented; }
    HRESULT GAME_API EnumOverlayZOrders(uint32_t, void*, EnumSurfacesCallback) override {
        return kNotImplemented;
    }
    // The two position calls answer that this is no overlay, the others that the method does not
    // exist.
    HRESULT GAME_API GetOverlayPosition(int32_t*, int32_t*) override { return kDdErrNotAnOverlaySurface; }
    HRESULT GAME_API SetOverlayPosition(int32_t, int32_t) override { return kDdErrNotAnOverlaySurface; }
    HRESULT GAME_API UpdateOverlay(const Rect*, IDirectDrawSurface*, const Rect*, uint32_t,
                                   const void*) override {
        return kNotImplemented;
    }
    HRESULT GAME_API UpdateOverlayDisplay(uint32_t) override { return kNotImplemented; }
    HRESULT GAME_API UpdateOverlayZOrder(uint32_t, IDirectDrawSurface*) override { return kNotImplemented; }

    // Serves IDirectDrawSurface and IDirect3DTexture at once.
    HRESULT GAME_API Initialize(IUnknown*, void*) override { return kDdErrAlreadyInitialised; }
    HRESULT GAME_API BltBatch(const void*, uint32_t, uint32_t) override {
        return Unimplemented("Surface::BltBatch", kNotImplemented);
    }
    HRESULT GAME_API SetSurfaceDesc(const DdSurfaceDesc*, uint32_t) override {
        return Unimplemented("Surface::SetSurfaceDesc", kNotImplemented);
    }

private:
    // Private, so that other code has to go through Create and its check of the size.
    Surface(const DdSurfaceDesc& desc, uint32_t caps, Size size, Surface* parent);

    Surface* AddChainMember(const DdSurfaceDesc& desc);
    void BuildFlipChain(uint32_t count);
    // Takes its own copy of the description, so it can be altered without touching the caller's.
    void BuildMipChain(DdSurfaceDesc desc);
    // Zero makes Describe leave out the count's flag.
    [[nodiscard]] uint32_t BackBufferCount() const;
    [[nodiscard]] DdSurfaceDesc Describe() const;

    // Kept outside image so that a flip, which works on the images, cannot change which surface is
    // the primary.
    uint32_t caps_;

    // A member of a flip or mip chain is kept alive by its parent, which holds no counted reference.
    Surface* parent_;
    // Plain pointers: adding or removing one changes no reference count by itself, so any counting
    // has to be done by the code that does so.
    std::vector<Surface*> attached_;

    std::optional<ColourKey> destKey_;  // only stored and reported
    // Null while no clipper is set, which GetClipper reports as an error.
    ComPtr<Clipper> clipper_;
    // Holds a value only between a successful GetDC and its ReleaseDC.
    std::optional<SurfaceDc> dc_;
    // Carries the kind of lock from Lock to Unlock. There is one flag for the whole surface, so if
    // locks overlap the latest decides.
    bool lockReadOnly_ = false;
    uint32_t textureHandle_ = 0;
};

}  // namespace vantral
