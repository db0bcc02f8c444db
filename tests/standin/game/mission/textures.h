// The mission's textures, each worked out from its texel's place.
#pragma once

#include <d3d.h>

typedef enum {
    kPaving,
    kBrick,
    kPlaster,
    kWindow,
    kFacade,
    kCrate,
    kTiles,
    kStripes,
    kTarget,
    kSkyGradient,
    kClouds,
    kTextureCount
} Texture;

void CreateTextures(IDirectDraw* directDraw, IDirect3DDevice2* device);
void ReleaseTextures(void);

D3DTEXTUREHANDLE TextureHandle(Texture texture);

// The colour of the sky at the horizon, and of the fog.
static const D3DCOLOR kHaze = RGBA_MAKE(216, 220, 224, 255U);
