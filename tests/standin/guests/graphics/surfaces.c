// This file holds the interfaces' identifiers for the whole guest.
#define INITGUID
#include "tests/standin/guests/graphics/surfaces.h"

#include "tests/standin/game/window.h"

static bool IgnoreMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    (void)message;
    (void)wParam;
    (void)lParam;
    return false;
}

// The cooperative level comes before the mode, because DirectDraw ties full-screen mode changes to
// exclusive access. The caller owns the reference that is returned.
IDirectDraw* StartRenderer(int bitCount) {
    IDirectDraw* owner;
    CHECK_EQ(DirectDrawCreate(NULL, &owner, NULL), DD_OK);
    OK(owner, SetCooperativeLevel, OpenWindow(IgnoreMessage), DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN);
    OK(owner, SetDisplayMode, kScreenWidth, kScreenHeight, bitCount);
    return owner;
}

IDirectDrawSurface* MakeSurface(IDirectDraw* owner, int width, int height, DWORD caps,
                                const DDPIXELFORMAT* format) {
    DDSURFACEDESC desc = {.dwSize = sizeof desc,
                          .dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT,
                          .dwWidth = width,
                          .dwHeight = height,
                          .ddsCaps = {caps}};
    if (format != NULL) {
        // DirectDraw reads the format only if this flag is set. The surface comes back with one
        // reference, which is the caller's to release.
        desc.dwFlags |= DDSD_PIXELFORMAT;
        desc.ddpfPixelFormat = *format;
    }
    IDirectDrawSurface* surface = NULL;
    OK(owner, CreateSurface, &desc, &surface, NULL);
    return surface;
}

// The value is a raw pixel in the surface's own format, not an RGB colour: 15 is a palette index
// on an 8-bit surface. A null area fills the whole surface.
void Fill(IDirectDrawSurface* surface, const RECT* area, DWORD value) {
    OK(surface, Blt, (RECT*)area, NULL, NULL, DDBLT_COLORFILL,
       &((DDBLTFX){sizeof(DDBLTFX), .dwFillColor = value}));
}

// DDCKEY_COLORSPACE keeps the key a range from low to high. Without it the high value is lost, as
// CheckPixelAccess shows.
void SetSourceKey(IDirectDrawSurface* surface, DWORD low, DWORD high) {
    OK(surface, SetColorKey, DDCKEY_SRCBLT | DDCKEY_COLORSPACE, &((DDCOLORKEY){low, high}));
}

// Copies in either direction, as access tells. The surface's rows are lPitch bytes apart and the
// caller's lie end to end, so the buffer must hold the height times the row length. For 7 pixels
// of 16 bits that length is 14 bytes.
static void MovePixels(IDirectDrawSurface* surface, char* pixels, DWORD access) {
    DDSURFACEDESC desc = {.dwSize = sizeof desc};
    OK(surface, Lock, NULL, &desc, DDLOCK_WAIT | access, NULL);
    const DWORD length = desc.dwWidth * desc.ddpfPixelFormat.dwRGBBitCount / 8;
    for (DWORD y = 0; y < desc.dwHeight; ++y) {
        char* row = (char*)desc.lpSurface + y * desc.lPitch;
        char* own = pixels + y * length;
        memcpy(access == DDLOCK_READONLY ? own : row, access == DDLOCK_READONLY ? row : own, length);
    }
    OK(surface, Unlock, NULL);
}

void WritePixels(IDirectDrawSurface* surface, const void* pixels) {
    MovePixels(surface, (char*)pixels, DDLOCK_WRITEONLY);
}

void ReadPixels(IDirectDrawSurface* surface, void* pixels) { MovePixels(surface, pixels, DDLOCK_READONLY); }

Scene MakeScene(IDirectDraw* owner, IDirectDrawSurface* target) {
    DDSURFACEDESC desc = {.dwSize = sizeof desc};
    OK(target, GetSurfaceDesc, &desc);
    Scene scene = {.zBuffer = MakeSurface(owner, desc.dwWidth, desc.dwHeight, DDSCAPS_ZBUFFER, NULL)};
    // The z-buffer matches the target's size and is attached before the device is created, since
    // the device takes up the target's depth buffer at that point.
    OK(target, AddAttachedSurface, scene.zBuffer);
    OK(owner, QueryInterface, &IID_IDirect3D2, (void**)&scene.direct3D);
    OK(scene.direct3D, CreateDevice, &IID_IDirect3DHALDevice, target, &scene.device);
    OK(scene.direct3D, CreateViewport, &scene.viewport, NULL);
    OK(scene.device, SetCurrentViewport, scene.viewport);
    PlaceViewport(scene.viewport, 0, 0, desc.dwWidth, desc.dwHeight);
    return scene;
}

// The clip volume runs from -1 to 1 across, from 1 down to -1, and from 0 to 1 in depth, so the
// point (-1, 1) lands in the viewport's upper left corner.
void PlaceViewport(IDirect3DViewport2* viewport, int x, int y, int width, int height) {
    OK(viewport, SetViewport2,
       &((D3DVIEWPORT2){sizeof(D3DVIEWPORT2), x, y, width, height, -1, 1, 2, 2, 0, 1}));
}

D3DMATERIALHANDLE MakeMaterial(const Scene* scene, D3DMATERIAL values) {
    IDirect3DMaterial2* material;
    D3DMATERIALHANDLE handle = 0;
    values.dwSize = sizeof values;
    OK(scene->direct3D, CreateMaterial, &material, NULL);
    OK(material, SetMaterial, &values);
    OK(material, GetHandle, scene->device, &handle);
    return handle;
}

// Corners run from the upper left by way of the upper right and lower right to the lower left, so
// the fan draws triangles 0-1-2 and 0-2-3. The positions are screen pixels, which the viewport
// does not move.
void DrawRectangle(const Scene* scene, RECT area, float depth, D3DCOLOR diffuse, D3DCOLOR specular) {
    D3DTLVERTEX corners[4];
    for (int corner = 0; corner < 4; ++corner) {
        const bool right = corner == 1 || corner == 2;
        const bool below = corner >= 2;
        corners[corner] = (D3DTLVERTEX){.sx = right ? area.right : area.left,
                                        .sy = below ? area.bottom : area.top,
                                        .sz = depth,
                                        .rhw = 1,
                                        .color = diffuse,
                                        .specular = specular,
                                        .tu = right,
                                        .tv = below};
    }
    OK(scene->device, DrawPrimitive, D3DPT_TRIANGLEFAN, D3DVT_TLVERTEX, corners, 4, 0);
}
