// What the DirectDraw and Direct3D guests share.
#pragma once

#include <d3d.h>
#include <ddraw.h>

#include "tests/standin/lib/guest.h"

// Calls a method and checks its result. One that removes too few or too many arguments ends in a crash.
#define GIVES(result, object, method, ...) CHECK_EQ((object)->lpVtbl->method(object, ##__VA_ARGS__), result)
#define OK(object, method, ...) GIVES(0, object, method, ##__VA_ARGS__)

// Opens a window and starts the renderer in it.
IDirectDraw* StartRenderer(int bitCount);

// A null format is the display's.
IDirectDrawSurface* MakeSurface(IDirectDraw* owner, int width, int height, DWORD caps,
                                const DDPIXELFORMAT* format);

void Fill(IDirectDrawSurface* surface, const RECT* area, DWORD value);
void SetSourceKey(IDirectDrawSurface* surface, DWORD low, DWORD high);

// Through Lock, with rows that have no padding.
void WritePixels(IDirectDrawSurface* surface, const void* pixels);
void ReadPixels(IDirectDrawSurface* surface, void* pixels);

typedef struct {
    IDirect3D2* direct3D;
    IDirect3DDevice2* device;
    IDirect3DViewport2* viewport;
    IDirectDrawSurface* zBuffer;
} Scene;

// Gives the target a z-buffer, and a device with a current viewport.
Scene MakeScene(IDirectDraw* owner, IDirectDrawSurface* target);

// With the standard clip volume.
void PlaceViewport(IDirect3DViewport2* viewport, int x, int y, int width, int height);

D3DMATERIALHANDLE MakeMaterial(const Scene* scene, D3DMATERIAL values);

// Clockwise, from pre-transformed vertices; the texture covers it once.
void DrawRectangle(const Scene* scene, RECT area, float depth, D3DCOLOR diffuse, D3DCOLOR specular);
