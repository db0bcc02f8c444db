// Calls every method of DirectDraw that draws nothing, which checks their order, their arguments, the
// structures' layouts and the results against the compiler's own headers. Needs no window.
#include "tests/standin/guests/graphics/surfaces.h"

// GuestMain calls this last, when the owner's count is back at one. It has to return the
// references it takes on the owner, because the Release that follows must give 0.
void CheckDirect3D(IDirectDraw* owner);

static const DDPIXELFORMAT kIndexed = {sizeof(DDPIXELFORMAT), DDPF_RGB | DDPF_PALETTEINDEXED8,
                                       .dwRGBBitCount = 8};

// The incremented count doubles as the result. Being non-zero, it asks the enumeration to go on,
// so a second driver would be noticed as well.
static BOOL WINAPI NoteDriver(GUID* guid, char* description, char* name, void* calls) {
    CHECK(guid == NULL);
    CHECK_TEXT(description, "Primary Display Driver");
    CHECK_TEXT(name, "display");
    return ++*(int*)calls;
}

typedef struct {
    int count;
    // The count at which NoteMode cancels. Zero lets the enumeration run to its end, because the
    // count is already at least one when they are compared.
    int wanted;
    DDSURFACEDESC last;
} Enumeration;

static HRESULT WINAPI NoteMode(DDSURFACEDESC* mode, void* context) {
    Enumeration* modes = context;
    modes->last = *mode;
    return ++modes->count == modes->wanted ? DDENUMRET_CANCEL : DDENUMRET_OK;
}

// An enumerated surface comes with a reference that the callback must release, or its count stays
// too high. NoteMode then records the description, so context must point to an Enumeration
// whenever a surface is reported.
static HRESULT WINAPI NoteSurface(IDirectDrawSurface* surface, DDSURFACEDESC* desc, void* context) {
    IDirectDrawSurface_Release(surface);
    return NoteMode(desc, context);
}

static void CheckModes(IDirectDraw* first, IDirectDraw2* second) {
    Enumeration all = {0};
    OK(first, EnumDisplayModes, 0, NULL, &all, NoteMode);
    CHECK_EQ(all.count, 14);
    CHECK_EQ(all.last.lPitch, 1600 * 4);
    CHECK_EQ(all.last.ddpfPixelFormat.dwRBitMask, 0xFF0000);

    Enumeration some = {.wanted = 2};
    // The width and bit count narrow the modes, and wanted stops the enumeration at the second
    // match, the one 1024 lines high.
    DDSURFACEDESC filter = {sizeof filter, DDSD_PIXELFORMAT | DDSD_WIDTH, .dwWidth = 1280,
                            .ddpfPixelFormat.dwRGBBitCount = 32};
    OK(second, EnumDisplayModes, 0, &filter, &some, NoteMode);
    CHECK(some.count == 2 && some.last.dwHeight == 1024 && some.last.ddpfPixelFormat.dwRGBBitCount == 32);

    DDSURFACEDESC mode = {.dwSize = sizeof mode};
    // Set through one interface and read through the other, since both must show the same mode. At
    // one byte a pixel, the pitch equals the width of 800.
    OK(second, SetDisplayMode, 800, 600, 8, 0, 0);
    OK(first, GetDisplayMode, &mode);
    CHECK_EQ(mode.dwFlags, DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT | DDSD_REFRESHRATE);
    CHECK(mode.dwWidth == 800 && mode.dwHeight == 600 && mode.lPitch == 800 && mode.dwRefreshRate == 60);
    CHECK_EQ(mode.ddpfPixelFormat.dwFlags, kIndexed.dwFlags);
    // Later checks rely on this mode: CheckFlipChain expects 640 by 480, and surfaces made without
    // a format are read as 16-bit pixels.
    OK(first, SetDisplayMode, 640, 480, 16);
}

static void CheckCaps(IDirectDraw* owner) {
    // A size of zero must be answered with the full structure. The second structure claims the
    // shorter DirectX 3 size and holds 77 in a field beyond it, which shows whether GetCaps writes
    // past the stated size.
    DDCAPS_DX5 driver = {.dwSize = 0};
    DDCAPS_DX5 emulation = {.dwSize = sizeof(DDCAPS_DX3), .dwNLVBCaps = 77};
    OK(owner, GetCaps, (DDCAPS*)&driver, (DDCAPS*)&emulation);
    CHECK_EQ(driver.dwSize, sizeof driver);
    CHECK_EQ(driver.dwCaps, DDCAPS_3D | DDCAPS_BLT | DDCAPS_BLTSTRETCH | DDCAPS_PALETTE | DDCAPS_ZBLTS |
                                DDCAPS_COLORKEY | DDCAPS_BLTCOLORFILL | DDCAPS_BLTDEPTHFILL | DDCAPS_CANCLIP |
                                DDCAPS_CANBLTSYSMEM);
    CHECK_EQ(driver.dwCaps2, DDCAPS2_NOPAGELOCKREQUIRED | DDCAPS2_WIDESURFACES);
    CHECK_EQ(driver.dwCKeyCaps, DDCKEYCAPS_SRCBLT);
    CHECK(driver.dwFXCaps & DDFXCAPS_BLTSTRETCHYN);
    CHECK_EQ(driver.dwPalCaps, DDPCAPS_8BIT);
    CHECK_EQ(driver.dwZBufferBitDepths, DDBD_16 | DDBD_24 | DDBD_32);
    CHECK(driver.dwVidMemTotal == 256 << 20 && driver.dwVidMemFree == 240 << 20 &&
          emulation.dwVidMemTotal == 0);
    CHECK_EQ(driver.ddsCaps.dwCaps, 0x427B7C);
    CHECK(emulation.dwSize == sizeof(DDCAPS_DX3) && emulation.dwNLVBCaps == 77);
}

// Follows one reference count through both interfaces. The owner arrives with 1; two successful
// queries and a DirectDrawCreate that returns the same object make it 4, and AddRef gives 5. The
// loop at the end takes it back to the caller's 1.
static void CheckDirectDraw(IDirectDraw* first) {
    IDirectDraw2* second;
    IDirectDraw* again;
    void* none = first;
    OK(first, QueryInterface, &IID_IDirectDraw2, (void**)&second);
    OK(second, QueryInterface, &IID_IDirectDraw, (void**)&again);
    CHECK(again == first);
    GIVES(E_NOINTERFACE, first, QueryInterface, &IID_IDirectDraw4, &none);
    CHECK(none == NULL);
    GIVES(E_POINTER, first, QueryInterface, &IID_IDirectDraw, NULL);
    CHECK(DirectDrawCreate(NULL, &again, NULL) == DD_OK && again == first);
    GIVES(5, second, AddRef);

    DWORD value = 1;
    DWORD available = 0;
    BOOL inBlank = FALSE;
    IDirectDrawSurface* surface;
    OK(first, Compact);
    GIVES(E_NOTIMPL, first, DuplicateSurface, NULL, &surface);
    // The context is NULL, and NoteMode would write through it, so this call relies on there being
    // no surface to report yet.
    OK(first, EnumSurfaces, 0, NULL, NULL, NoteSurface);
    OK(first, FlipToGDISurface);
    OK(first, GetFourCCCodes, &value, NULL);
    CHECK_EQ(value, 0);
    GIVES(DDERR_NOTFOUND, first, GetGDISurface, &surface);
    OK(first, GetMonitorFrequency, &value);
    CHECK_EQ(value, 60);
    GIVES(DDERR_VERTICALBLANKINPROGRESS, first, GetScanLine, &value);
    OK(first, GetVerticalBlankStatus, &inBlank);
    CHECK(inBlank);
    GIVES(DDERR_ALREADYINITIALIZED, first, Initialize, NULL);
    OK(first, RestoreDisplayMode);
    OK(first, SetCooperativeLevel, NULL, DDSCL_NORMAL);
    OK(first, WaitForVerticalBlank, DDWAITVB_BLOCKBEGIN, NULL);
    OK(second, WaitForVerticalBlank, DDWAITVB_BLOCKBEGIN, NULL);
    OK(second, GetAvailableVidMem, NULL, &value, &available);
    CHECK(value == 256 << 20 && available == 240 << 20);
    CheckModes(first, second);
    CheckCaps(first);
    for (int left = 4; left >= 1; --left) {
        GIVES(left, second, Release);
    }
}

static void CheckFlipChain(IDirectDraw* owner, int backBuffers) {
    // No width or height is given: the primary surface takes them from the display mode that
    // CheckModes left behind.
    DDSURFACEDESC desc = {
        sizeof desc, DDSD_CAPS | DDSD_BACKBUFFERCOUNT, .dwBackBufferCount = backBuffers,
        .ddsCaps = {DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_3DDEVICE}};
    const DWORD shared =
        DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_3DDEVICE | DDSCAPS_VIDEOMEMORY | DDSCAPS_LOCALVIDMEM;
    IDirectDrawSurface* primary;
    IDirectDrawSurface* back;
    IDirectDrawSurface* next;
    OK(owner, CreateSurface, &desc, &primary, NULL);
    OK(primary, GetSurfaceDesc, &desc);
    CHECK(desc.dwWidth == 640 && desc.dwHeight == 480 && (desc.dwFlags & DDSD_BACKBUFFERCOUNT));
    CHECK_EQ(desc.dwBackBufferCount, backBuffers);
    CHECK_EQ(desc.ddsCaps.dwCaps, shared | DDSCAPS_PRIMARYSURFACE | DDSCAPS_FRONTBUFFER | DDSCAPS_VISIBLE);
    OK(owner, GetGDISurface, &next);
    GIVES(1, next, Release);

    OK(primary, GetAttachedSurface, &(DDSCAPS){DDSCAPS_BACKBUFFER}, &back);
    OK(back, GetCaps, &desc.ddsCaps);
    CHECK_EQ(desc.ddsCaps.dwCaps, shared | DDSCAPS_BACKBUFFER);
    OK(back, GetAttachedSurface, &(DDSCAPS){DDSCAPS_FLIP}, &next);
    // With one back buffer the chain closes, so the surface after it is the primary. With two, it
    // is the second back buffer, from which the same query finds nothing more.
    CHECK_EQ(next == primary, backBuffers == 1);
    if (backBuffers == 2) {
        IDirectDrawSurface* none;
        GIVES(DDERR_NOTFOUND, next, GetAttachedSurface, &(DDSCAPS){DDSCAPS_FLIP}, &none);
    }
    IDirectDrawSurface_Release(next);
    GIVES(DDERR_CANNOTDETACHSURFACE, primary, DeleteAttachedSurface, 0, back);
    OK(back, Flip, NULL, DDFLIP_WAIT);

    // A member of the chain outlives any number of releases, and its parent if it is still held.
    GIVES(0, back, Release);
    // The count stays at 0 instead of wrapping, and the surface remains because the chain owns it.
    // AddRef takes it from 0 to 1, which keeps it usable for Fill after the primary's count
    // reaches 0. The last Release ends the chain, so no GDI surface is found afterwards.
    GIVES(0, back, Release);
    GIVES(1, back, AddRef);
    GIVES(0, primary, Release);
    Fill(back, NULL, 1);
    GIVES(0, back, Release);
    GIVES(DDERR_NOTFOUND, owner, GetGDISurface, &next);
}

static void CheckCreation(IDirectDraw* owner) {
    IDirectDrawSurface* surface;
    DDSURFACEDESC desc = {sizeof desc, DDSD_WIDTH | DDSD_HEIGHT, .dwWidth = 0, .dwHeight = 1};
    GIVES(E_INVALIDARG, owner, CreateSurface, &desc, &surface, NULL);
    // 0x10000 times 0x10000 is 2 to the power of 32, which wraps to 0 in 32 bits, so such a size
    // must be refused.
    desc.dwWidth = desc.dwHeight = 0x10000;
    GIVES(E_INVALIDARG, owner, CreateSurface, &desc, &surface, NULL);

    desc = (DDSURFACEDESC){
        sizeof desc,
        DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_MIPMAPCOUNT | DDSD_PIXELFORMAT | DDSD_CKSRCBLT |
            DDSD_CKDESTBLT,
        .dwWidth = 6,
        .dwHeight = 1,
        .dwMipMapCount = 3,
        .ddckCKSrcBlt = {1, 2},
        .ddckCKDestBlt = {3, 4},
        .ddpfPixelFormat = {sizeof(DDPIXELFORMAT), DDPF_RGB, .dwRGBBitCount = 24, .dwRBitMask = 0xFF0000,
                            .dwGBitMask = 0xFF00, .dwBBitMask = 0xFF},
        .ddsCaps = {DDSCAPS_TEXTURE | DDSCAPS_MIPMAP | DDSCAPS_COMPLEX | DDSCAPS_SYSTEMMEMORY}};
    OK(owner, CreateSurface, &desc, &surface, NULL);
    Enumeration levels = {0};
    OK(surface, EnumAttachedSurfaces, &levels, NoteSurface);
    // The next level halves the width from 6 to 3, while the height stays at 1 instead of falling
    // to 0. Three pixels of 3 bytes make 9, rounded up to a pitch of 12. The count is 1 because
    // the third level is not attached to the top one directly.
    CHECK(levels.count == 1 && levels.last.dwWidth == 3 && levels.last.dwHeight == 1 &&
          levels.last.lPitch == 12);
    CHECK_EQ(levels.last.ddckCKSrcBlt.dwColorSpaceHighValue, 2);
    CHECK_EQ(levels.last.ddckCKDestBlt.dwColorSpaceLowValue, 3);
    GIVES(DDERR_NOTFLIPPABLE, surface, Flip, NULL, 0);
    GIVES(0, surface, Release);
}

static void CheckZBuffer(IDirectDraw* owner, IDirectDrawSurface* surface) {
    DDSURFACEDESC desc = {sizeof desc, DDSD_CAPS | DDSD_ZBUFFERBITDEPTH, .dwZBufferBitDepth = 24,
                          .ddsCaps = {DDSCAPS_ZBUFFER}};
    IDirectDrawSurface* zBuffer;
    OK(owner, CreateSurface, &desc, &zBuffer, NULL);
    OK(zBuffer, Lock, NULL, &desc, 0, NULL);
    CHECK(desc.dwZBufferBitDepth == 32 && desc.ddpfPixelFormat.dwFlags == DDPF_ZBUFFER &&
          *(DWORD*)desc.lpSurface == 0);
    OK(zBuffer, Unlock, NULL);

    // The order matters: detaching fails before the z-buffer is attached, and attaching it twice
    // fails too. The attachment holds a reference, so Release leaves 1.
    GIVES(DDERR_SURFACENOTATTACHED, surface, DeleteAttachedSurface, 0, zBuffer);
    OK(surface, AddAttachedSurface, zBuffer);
    GIVES(DDERR_SURFACEALREADYATTACHED, surface, AddAttachedSurface, zBuffer);
    GIVES(1, zBuffer, Release);
    // NULL detaches whatever is attached. This gives up the z-buffer's last reference, so the next
    // call must refuse its pointer.
    OK(surface, DeleteAttachedSurface, 0, NULL);
    GIVES(E_INVALIDARG, surface, AddAttachedSurface, zBuffer);
    GIVES(E_INVALIDARG, surface, AddAttachedSurface, (IDirectDrawSurface*)owner);
}

static void CheckPixelAccess(IDirectDrawSurface* surface) {
    DDSURFACEDESC desc = {.dwSize = sizeof desc};
    // Marks the pixel at x 3, y 2. CheckTextures looks for it in this surface again, so it must
    // last beyond this function.
    Fill(surface, &(RECT){3, 2, 4, 3}, 0x1234);
    OK(surface, Lock, &((RECT){3, 2, 5, 5}), &desc, DDLOCK_WAIT, NULL);
    CHECK((desc.dwFlags & DDSD_LPSURFACE) && *(WORD*)desc.lpSurface == 0x1234);
    OK(surface, Unlock, desc.lpSurface);

    HDC dc;
    HDC second;
    OK(surface, GetDC, &dc);
    GIVES(DDERR_DCALREADYCREATED, surface, GetDC, &second);
    // Drawing a space paints just the background. Pure green is 0x07E0 in the 16-bit format, and
    // the marked pixel lies outside the 2 by 2 area, so it must survive.
    SetBkColor(dc, RGB(0, 255, 0));
    DrawTextA(dc, " ", 1, &(RECT){0, 0, 2, 2}, 0);
    GIVES(DDERR_NODC, surface, ReleaseDC, NULL);
    OK(surface, ReleaseDC, dc);
    WORD pixels[8][7];
    ReadPixels(surface, pixels);
    CHECK(pixels[1][1] == 0x07E0 && pixels[2][3] == 0x1234);

    DDCOLORKEY key = {5, 0xFFFF};
    GIVES(DDERR_NOCOLORKEY, surface, GetColorKey, DDCKEY_SRCBLT, &key);
    // Both keys are set as the range 5 to 0xFFFF, without DDCKEY_COLORSPACE. The source key must
    // come back with its high value lowered to 5, while the destination key keeps 0xFFFF. Reading
    // the source key first leaves 5 in the variable, so the 0xFFFF has to come from the second
    // call.
    OK(surface, SetColorKey, DDCKEY_DESTBLT, &key);
    OK(surface, SetColorKey, DDCKEY_SRCBLT, &key);
    OK(surface, GetColorKey, DDCKEY_SRCBLT, &key);
    CHECK_EQ(key.dwColorSpaceHighValue, 5);
    OK(surface, GetColorKey, DDCKEY_DESTBLT, &key);
    CHECK_EQ(key.dwColorSpaceHighValue, 0xFFFF);
    GIVES(E_INVALIDARG, surface, GetColorKey, DDCKEY_SRCOVERLAY, &key);

    GIVES(E_INVALIDARG, surface, Blt, NULL, NULL, NULL, DDBLT_COLORFILL, NULL);
    GIVES(E_INVALIDARG, surface, Blt, NULL, NULL, NULL, 0, NULL);
    OK(surface, Blt, NULL, NULL, NULL, DDBLT_ROP, &((DDBLTFX){sizeof(DDBLTFX), .dwROP = BLACKNESS}));
    GIVES(E_INVALIDARG, surface, BltFast, 0, 0, NULL, NULL, 0);
}

static void CheckLaterInterfaces(IDirectDraw* owner, IDirectDrawSurface* first) {
    IDirectDrawSurface2* second;
    IDirectDrawSurface3* surface;
    OK(first, QueryInterface, &IID_IDirectDrawSurface2, (void**)&second);
    OK(second, QueryInterface, &IID_IDirectDrawSurface3, (void**)&surface);
    GIVES(2, second, Release);

    LONG x;
    DDPIXELFORMAT format = {sizeof format};
    IDirectDraw* maker;
    GIVES(E_NOTIMPL, surface, AddOverlayDirtyRect, NULL);
    GIVES(E_NOTIMPL, surface, BltBatch, NULL, 0, 0);
    GIVES(E_NOTIMPL, surface, EnumOverlayZOrders, 0, NULL, NoteSurface);
    OK(surface, GetBltStatus, DDGBS_CANBLT);
    OK(surface, GetFlipStatus, DDGFS_CANFLIP);
    GIVES(DDERR_NOTAOVERLAYSURFACE, surface, GetOverlayPosition, &x, &x);
    OK(surface, GetPixelFormat, &format);
    CHECK(format.dwFlags == DDPF_RGB && format.dwRGBBitCount == 16 && format.dwGBitMask == 0x07E0);
    GIVES(DDERR_ALREADYINITIALIZED, surface, Initialize, owner, NULL);
    OK(surface, IsLost);
    OK(surface, Restore);
    GIVES(DDERR_NOTAOVERLAYSURFACE, surface, SetOverlayPosition, 0, 0);
    GIVES(E_NOTIMPL, surface, UpdateOverlay, NULL, NULL, NULL, 0, NULL);
    GIVES(E_NOTIMPL, surface, UpdateOverlayDisplay, 0);
    GIVES(E_NOTIMPL, surface, UpdateOverlayZOrder, 0, NULL);
    OK(surface, GetDDInterface, (void**)&maker);
    CHECK(maker == owner);
    GIVES(1, maker, Release);
    OK(surface, PageLock, 0);
    OK(surface, PageUnlock, 0);
    GIVES(E_NOTIMPL, surface, SetSurfaceDesc, NULL, 0);
    GIVES(1, surface, Release);
}

static void CheckTextures(IDirectDraw* owner, IDirectDrawSurface* source) {
    IDirectDrawSurface* surface = MakeSurface(owner, 14, 8, DDSCAPS_TEXTURE, NULL);
    IDirect3DTexture* first;
    IDirect3DTexture2* second;
    IDirect3DTexture* original;
    OK(surface, QueryInterface, &IID_IDirect3DTexture, (void**)&first);
    OK(first, QueryInterface, &IID_IDirect3DTexture2, (void**)&second);
    OK(source, QueryInterface, &IID_IDirect3DTexture, (void**)&original);

    D3DTEXTUREHANDLE handles[3];
    GIVES(DDERR_ALREADYINITIALIZED, first, Initialize, NULL, NULL);
    OK(first, GetHandle, NULL, &handles[0]);
    OK(second, GetHandle, NULL, &handles[1]);
    OK(first, PaletteChanged, 0, 1);
    OK(second, PaletteChanged, 0, 1);
    GIVES(E_INVALIDARG, second, Load, NULL);
    OK(first, Load, original);
    OK(first, Unload);

    WORD pixels[8][14];
    DDCOLORKEY key;
    ReadPixels(surface, pixels);
    // Load stretches 7 columns to 14, so the marked pixel at x 3 covers x 6 and 7, while x 5 comes
    // from column 2.
    CHECK(pixels[2][5] != 0x1234 && pixels[2][6] == 0x1234 && pixels[2][7] == 0x1234);
    // The texture was made without a key. This succeeds through the one that Load brought from the
    // source, where CheckPixelAccess had set it.
    OK(surface, GetColorKey, DDCKEY_SRCBLT, &key);
    GIVES(2, first, Release);
    GIVES(1, second, Release);
    GIVES(0, surface, Release);
    // Asked for after the first texture is gone, yet still expected to be 2: a released number is
    // not given out again. The two interfaces of one surface share a single handle.
    OK(original, GetHandle, NULL, &handles[2]);
    CHECK(handles[0] == 1 && handles[1] == 1 && handles[2] == 2);
    GIVES(1, original, Release);
}

static void CheckPalette(IDirectDraw* owner, IDirectDrawSurface* screen) {
    PALETTEENTRY entries[17] = {[15] = {255, 0, 0, 9}, [16] = {1, 1, 1}};
    IDirectDrawPalette* palette;
    IDirectDrawPalette* again;
    DWORD caps;
    OK(owner, CreatePalette, DDPCAPS_4BIT, entries, &palette, NULL);
    OK(palette, QueryInterface, &IID_IDirectDrawPalette, (void**)&again);
    GIVES(DDERR_ALREADYINITIALIZED, palette, Initialize, owner, 0, NULL);
    OK(palette, GetCaps, &caps);
    // Reads the last of the sixteen colours and one place past them. The first comes back with its
    // flags of 9, and the second must not show the 1 from the caller's array.
    OK(palette, GetEntries, 0, 15, 2, entries);
    CHECK(caps == DDPCAPS_4BIT && entries[0].peFlags == 9 && entries[1].peRed == 0);
    // The range may pass the palette's sixteen colours but not 256, and 255 + 2 is 257. Below,
    // 0xFFFFFFFF + 2 wraps to 1 in 32 bits and must still be refused.
    GIVES(E_INVALIDARG, palette, GetEntries, 0, 255, 2, entries);
    GIVES(E_INVALIDARG, palette, SetEntries, 0, 0xFFFFFFFF, 2, entries);

    // Each copy takes the palette's colours as they are then.
    IDirectDrawSurface* indexed = MakeSurface(owner, 1, 1, DDSCAPS_OFFSCREENPLAIN, &kIndexed);
    WORD pixels[8][7];
    GIVES(DDERR_NOPALETTEATTACHED, indexed, GetPalette, &again);
    Fill(indexed, NULL, 15);
    // Without a palette, index 15 is drawn as a grey of 15. That is 15 >> 3 = 1 for red and blue
    // and 15 >> 2 = 3 for green, or 0x0861.
    OK(screen, BltFast, 0, 0, indexed, NULL, 0);
    OK(indexed, SetPalette, palette);
    OK(screen, BltFast, 1, 0, indexed, NULL, 0);
    OK(palette, SetEntries, 0, 15, 1, &((PALETTEENTRY){0, 0, 255}));
    OK(screen, BltFast, 2, 0, indexed, NULL, 0);
    ReadPixels(screen, pixels);
    CHECK(pixels[0][0] == 0x0861 && pixels[0][1] == 0xF800 && pixels[0][2] == 0x001F);
    OK(indexed, GetPalette, &again);
    GIVES(0, indexed, Release);
    // Creation, the query, SetPalette and GetPalette made four references. The surface gave one
    // back when it went, and this Release leaves 2.
    GIVES(2, again, Release);
}

static void CheckClipper(IDirectDraw* owner, IDirectDrawSurface* surface) {
    IDirectDrawClipper* clipper;
    IDirectDrawClipper* again;
    // Both variables start with the opposite of what is expected, so the calls must write them,
    // GetClipList even as it fails.
    DWORD size = 1;
    BOOL changed = TRUE;
    HWND window;
    OK(owner, CreateClipper, 0, &clipper, NULL);
    OK(clipper, QueryInterface, &IID_IDirectDrawClipper, (void**)&again);
    GIVES(DDERR_NOCLIPLIST, clipper, GetClipList, NULL, NULL, &size);
    GIVES(DDERR_ALREADYINITIALIZED, clipper, Initialize, owner, 0);
    OK(clipper, IsClipListChanged, &changed);
    OK(clipper, SetClipList, NULL, 0);
    OK(clipper, SetHWnd, 0, (HWND)0x1234);
    OK(clipper, GetHWnd, &window);
    CHECK(size == 0 && !changed && window == (HWND)0x1234);
    GIVES(DDERR_NOCLIPPERATTACHED, surface, GetClipper, &again);
    OK(surface, SetClipper, clipper);
    OK(surface, GetClipper, &again);
    OK(surface, SetClipper, NULL);
    GIVES(2, again, Release);
}

// The order matters: CheckDirectDraw needs an owner with a count of 1 and sets the display mode,
// and CheckPixelAccess leaves a pixel and a colour key for CheckTextures.
int GuestMain(void) {
    int drivers = 0;
    CHECK(DirectDrawEnumerateA(NoteDriver, &drivers) == DD_OK && drivers == 1);
    IDirectDraw* owner;
    CHECK_EQ(DirectDrawCreate(NULL, &owner, NULL), DD_OK);
    CheckDirectDraw(owner);
    CheckFlipChain(owner, 1);
    CheckFlipChain(owner, 2);
    CheckCreation(owner);

    IDirectDrawSurface* surface = MakeSurface(owner, 7, 8, DDSCAPS_OFFSCREENPLAIN, NULL);
    CheckZBuffer(owner, surface);
    CheckPixelAccess(surface);
    CheckLaterInterfaces(owner, surface);
    CheckTextures(owner, surface);
    CheckPalette(owner, surface);
    CheckClipper(owner, surface);
    CheckDirect3D(owner);
    // The surface does not show in the owner's count, so this gives 0, and the surface must still
    // accept its own Release afterwards.
    GIVES(0, owner, Release);
    GIVES(0, surface, Release);
    Report("done");
    return 0;
}
