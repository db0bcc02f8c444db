// The interfaces of DirectDraw 5.
#pragma once

#include "core/graphics/ddraw/types.h"
#include "core/win32/types.h"

namespace vantral {

struct IDirectDrawSurface;
struct PaletteEntry;

// The game carries the same 16 bytes in its own code, so one changed digit makes its request for
// the interface fail. The IDs of IDirectDraw, its first surface, the palette and the clipper
// differ only in the last byte of the first field: 80, 81, 84 and 85.
constexpr Guid kIidDirectDraw = {
    0x6C14DB80, 0xA733, 0x11CE, {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};
constexpr Guid kIidDirectDraw2 = {
    0xB3A6F3E0, 0x2B43, 0x11CF, {0xA2, 0xDE, 0x00, 0xAA, 0x00, 0xB9, 0x33, 0x56}};
// The three surface IDs and the two texture IDs below are all answered by the same Surface object.
constexpr Guid kIidDirectDrawSurface = {
    0x6C14DB81, 0xA733, 0x11CE, {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};
constexpr Guid kIidDirectDrawSurface2 = {
    0x57805885, 0x6EEC, 0x11CF, {0x94, 0x41, 0xA8, 0x23, 0x03, 0xC1, 0x0E, 0x27}};
constexpr Guid kIidDirectDrawSurface3 = {
    0xDA044E00, 0x69B2, 0x11D0, {0xA1, 0xD5, 0x00, 0xAA, 0x00, 0xB8, 0xDF, 0xBB}};
constexpr Guid kIidDirectDrawPalette = {
    0x6C14DB84, 0xA733, 0x11CE, {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};
constexpr Guid kIidDirectDrawClipper = {
    0x6C14DB85, 0xA733, 0x11CE, {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};
constexpr Guid kIidDirect3DTexture = {
    0x2CDCD9E0, 0x25A0, 0x11CF, {0xA3, 0x1A, 0x00, 0xAA, 0x00, 0xB9, 0x33, 0x56}};
constexpr Guid kIidDirect3DTexture2 = {
    0x93281502, 0x8CF8, 0x11D0, {0x89, 0xAB, 0x00, 0xA0, 0xC9, 0x05, 0x41, 0x29}};

using EnumDescsCallback = HRESULT(GAME_API*)(DdSurfaceDesc* desc, void* context);
using EnumSurfacesCallback = HRESULT(GAME_API*)(IDirectDrawSurface* surface, DdSurfaceDesc* desc,
                                                void* context);

// The game calls these methods by their position in the virtual table, so in each interface here
// the order of declaration is binding. After IUnknown's three slots, 0 to 2, GetCaps is slot 3 and
// SetEntries slot 6. A method added, removed or moved would send the game's calls to the wrong
// function.
struct IDirectDrawPalette : IUnknown {
    // DirectDraw 5 passes capabilities as a structure of a single 32-bit word, so a plain uint32_t
    // pointer has the same layout. The surfaces' caps parameters work the same way.
    virtual HRESULT GAME_API GetCaps(uint32_t* caps) = 0;
    virtual HRESULT GAME_API GetEntries(uint32_t flags, uint32_t start, uint32_t count,
                                        PaletteEntry* entries) = 0;
    // Palette answers this with kDdErrAlreadyInitialised, since its constructor has done the work;
    // the slot must exist all the same.
    virtual HRESULT GAME_API Initialize(IUnknown* directDraw, uint32_t flags, PaletteEntry* entries) = 0;
    virtual HRESULT GAME_API SetEntries(uint32_t flags, uint32_t start, uint32_t count,
                                        const PaletteEntry* entries) = 0;
};

// The parameters are as binding as the order. DirectDraw's methods are stdcall, where the callee
// removes the arguments on 32-bit x86, so a parameter too many or too few would unbalance the
// game's stack.
struct IDirectDrawClipper : IUnknown {
    virtual HRESULT GAME_API GetClipList(const Rect* rect, void* list, uint32_t* size) = 0;
    virtual HRESULT GAME_API GetHWnd(HWND* window) = 0;
    virtual HRESULT GAME_API Initialize(IUnknown* directDraw, uint32_t flags) = 0;
    virtual HRESULT GAME_API IsClipListChanged(BOOL* changed) = 0;
    virtual HRESULT GAME_API SetClipList(const void* list, uint32_t flags) = 0;
    virtual HRESULT GAME_API SetHWnd(uint32_t flags, HWND window) = 0;
};

// Fills slots 3 to 35, in alphabetical order, which helps when checking that none is missing.
// Lock, for example, is slot 25 and Unlock slot 32. Even the overlay methods that Surface does not
// support have to keep their places.
struct IDirectDrawSurface : IUnknown {
    virtual HRESULT GAME_API AddAttachedSurface(IDirectDrawSurface* surface) = 0;
    virtual HRESULT GAME_API AddOverlayDirtyRect(const Rect* rect) = 0;
    virtual HRESULT GAME_API Blt(const Rect* to, IDirectDrawSurface* source, const Rect* from, uint32_t flags,
                                 const DdBltFx* effects) = 0;
    virtual HRESULT GAME_API BltBatch(const void* batch, uint32_t count, uint32_t flags) = 0;
    virtual HRESULT GAME_API BltFast(int32_t x, int32_t y, IDirectDrawSurface* source, const Rect* from,
                                     uint32_t flags) = 0;
    virtual HRESULT GAME_API DeleteAttachedSurface(uint32_t flags, IDirectDrawSurface* surface) = 0;
    // Here and in the other enumerations the context comes before the callback, while the callback
    // itself receives it last.
    virtual HRESULT GAME_API EnumAttachedSurfaces(void* context, EnumSurfacesCallback callback) = 0;
    virtual HRESULT GAME_API EnumOverlayZOrders(uint32_t flags, void* context,
                                                EnumSurfacesCallback callback) = 0;
    virtual HRESULT GAME_API Flip(IDirectDrawSurface* target, uint32_t flags) = 0;
    // On success the caller gets a counted reference, as COM requires of a returned interface, and
    // must release it.
    virtual HRESULT GAME_API GetAttachedSurface(const uint32_t* caps, IDirectDrawSurface** surface) = 0;
    virtual HRESULT GAME_API GetBltStatus(uint32_t flags) = 0;
    virtual HRESULT GAME_API GetCaps(uint32_t* caps) = 0;
    virtual HRESULT GAME_API GetClipper(IDirectDrawClipper** clipper) = 0;
    virtual HRESULT GAME_API GetColorKey(uint32_t flags, ColourKey* key) = 0;
    // Has to be paired with ReleaseDC: Surface refuses a second device context while one is out,
    // and takes over what was drawn only when it is released.
    virtual HRESULT GAME_API GetDC(HDC* dc) = 0;
    virtual HRESULT GAME_API GetFlipStatus(uint32_t flags) = 0;
    virtual HRESULT GAME_API GetOverlayPosition(int32_t* x, int32_t* y) = 0;
    virtual HRESULT GAME_API GetPalette(IDirectDrawPalette** palette) = 0;
    virtual HRESULT GAME_API GetPixelFormat(DdPixelFormat* format) = 0;
    virtual HRESULT GAME_API GetSurfaceDesc(DdSurfaceDesc* desc) = 0;
    virtual HRESULT GAME_API Initialize(IUnknown* owner, void* source) = 0;
    virtual HRESULT GAME_API IsLost() = 0;
    // The address of the pixels comes back inside desc, together with the pitch that the caller
    // needs to step from row to row.
    virtual HRESULT GAME_API Lock(const Rect* area, DdSurfaceDesc* desc, uint32_t flags, HANDLE event) = 0;
    virtual HRESULT GAME_API ReleaseDC(HDC dc) = 0;
    virtual HRESULT GAME_API Restore() = 0;
    virtual HRESULT GAME_API SetClipper(IDirectDrawClipper* clipper) = 0;
    virtual HRESULT GAME_API SetColorKey(uint32_t flags, const ColourKey* key) = 0;
    virtual HRESULT GAME_API SetOverlayPosition(int32_t x, int32_t y) = 0;
    virtual HRESULT GAME_API SetPalette(IDirectDrawPalette* palette) = 0;
    virtual HRESULT GAME_API Unlock(void* pixels) = 0;
    virtual HRESULT GAME_API UpdateOverlay(const Rect* from, IDirectDrawSurface* destination, const Rect* to,
                                           uint32_t flags, const void* effects) = 0;
    virtual HRESULT GAME_API UpdateOverlayDisplay(uint32_t flags) = 0;
    virtual HRESULT GAME_API UpdateOverlayZOrder(uint32_t flags, IDirectDrawSurface* reference) = 0;
};

// The later versions only add methods, so one table serves all three.
struct IDirectDrawSurface2 : IDirectDrawSurface {
    // Slot 36, directly after the last method of IDirectDrawSurface. The result is untyped, so the
    // caller must itself know which interface it has received.
    virtual HRESULT GAME_API GetDDInterface(void** directDraw) = 0;
    virtual HRESULT GAME_API PageLock(uint32_t flags) = 0;
    virtual HRESULT GAME_API PageUnlock(uint32_t flags) = 0;
};

struct IDirectDrawSurface3 : IDirectDrawSurface2 {
    // Slot 39. A further method may only follow this one; anything inserted into a base would
    // shift all the slots behind it.
    virtual HRESULT GAME_API SetSurfaceDesc(const DdSurfaceDesc* desc, uint32_t flags) = 0;
};

// Direct3D's textures are surfaces under another interface.
struct IDirect3DTexture : IUnknown {
    // Has the same signature as IDirectDrawSurface::Initialize, so a class that implements both
    // interfaces fills both slots with one override.
    virtual HRESULT GAME_API Initialize(IUnknown* owner, void* source) = 0;
    virtual HRESULT GAME_API GetHandle(IUnknown* device, uint32_t* handle) = 0;
    virtual HRESULT GAME_API PaletteChanged(uint32_t start, uint32_t count) = 0;
    virtual HRESULT GAME_API Load(IUnknown* source) = 0;
    virtual HRESULT GAME_API Unload() = 0;
};

// Not derived from IDirect3DTexture, because the second version drops Initialize and Unload.
// GetHandle is slot 4 there but slot 3 here, so the two need separate tables and a pointer to one
// must never be passed off as the other.
struct IDirect3DTexture2 : IUnknown {
    virtual HRESULT GAME_API GetHandle(IUnknown* device, uint32_t* handle) = 0;
    virtual HRESULT GAME_API PaletteChanged(uint32_t start, uint32_t count) = 0;
    virtual HRESULT GAME_API Load(IUnknown* source) = 0;
};

// The methods with which both versions of IDirectDraw begin.
struct IDirectDrawCommon : IUnknown {
    // Slots 3 to 20 are the same in both versions. A method that only one version has, or that
    // takes other parameters there, belongs in the derived interface.
    virtual HRESULT GAME_API Compact() = 0;
    // The outer object is for COM aggregation, here and in the other two methods that create
    // something.
    virtual HRESULT GAME_API CreateClipper(uint32_t flags, IDirectDrawClipper** clipper, IUnknown* outer) = 0;
    virtual HRESULT GAME_API CreatePalette(uint32_t flags, const PaletteEntry* entries,
                                           IDirectDrawPalette** palette, IUnknown* outer) = 0;
    virtual HRESULT GAME_API CreateSurface(const DdSurfaceDesc* desc, IDirectDrawSurface** surface,
                                           IUnknown* outer) = 0;
    virtual HRESULT GAME_API DuplicateSurface(IDirectDrawSurface* surface, IDirectDrawSurface** copy) = 0;
    virtual HRESULT GAME_API EnumDisplayModes(uint32_t flags, const DdSurfaceDesc* filter, void* context,
                                              EnumDescsCallback callback) = 0;
    virtual HRESULT GAME_API EnumSurfaces(uint32_t flags, const DdSurfaceDesc* filter, void* context,
                                          EnumSurfacesCallback callback) = 0;
    virtual HRESULT GAME_API FlipToGDISurface() = 0;
    virtual HRESULT GAME_API GetCaps(DdCaps* driver, DdCaps* emulation) = 0;
    virtual HRESULT GAME_API GetDisplayMode(DdSurfaceDesc* desc) = 0;
    virtual HRESULT GAME_API GetFourCCCodes(uint32_t* count, uint32_t* codes) = 0;
    virtual HRESULT GAME_API GetGDISurface(IDirectDrawSurface** surface) = 0;
    virtual HRESULT GAME_API GetMonitorFrequency(uint32_t* frequency) = 0;
    virtual HRESULT GAME_API GetScanLine(uint32_t* line) = 0;
    virtual HRESULT GAME_API GetVerticalBlankStatus(BOOL* inBlank) = 0;
    virtual HRESULT GAME_API Initialize(const Guid* driver) = 0;
    virtual HRESULT GAME_API RestoreDisplayMode() = 0;
    virtual HRESULT GAME_API SetCooperativeLevel(HWND window, uint32_t flags) = 0;
};

// SetDisplayMode is slot 21 in both versions but takes three arguments here and five in
// IDirectDraw2. One function cannot serve both under stdcall, which is why neither interface
// derives from the other.
struct IDirectDraw : IDirectDrawCommon {
    virtual HRESULT GAME_API SetDisplayMode(uint32_t width, uint32_t height, uint32_t bitCount) = 0;
    virtual HRESULT GAME_API WaitForVerticalBlank(uint32_t flags, HANDLE event) = 0;
};

struct IDirectDraw2 : IDirectDrawCommon {
    virtual HRESULT GAME_API SetDisplayMode(uint32_t width, uint32_t height, uint32_t bitCount,
                                            uint32_t refreshRate, uint32_t flags) = 0;
    virtual HRESULT GAME_API WaitForVerticalBlank(uint32_t flags, HANDLE event) = 0;
    // Slot 23, which only the second version has; it must stay behind the two methods that take
    // slots 21 and 22.
    virtual HRESULT GAME_API GetAvailableVidMem(const uint32_t* caps, uint32_t* total,
                                                uint32_t* available) = 0;
};

}  // namespace vantral
