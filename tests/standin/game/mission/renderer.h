// The mission's Direct3D device, its lights and fog, and the boxes that everything is built of.
#pragma once

#include <stdbool.h>

#include "tests/standin/game/mission/textures.h"
#include "tests/standin/game/mission/vector.h"

extern IDirect3DDevice2* device;

void RendererStart(IDirectDraw* directDraw, IDirectDrawSurface* target);
void RendererEnd(void);

// Takes the camera as it stands, and clears the view.
void BeginView(void);

// Adds the reticle.
void EndView(void);

// Narrows drawing to a part of the view, its right and bottom included, without moving the picture.
void LookThrough(RECT opening);

void SetState(D3DRENDERSTATETYPE state, DWORD value);

void UseDepth(bool used);

typedef enum { kSunlight, kLamplight } Lighting;
void UseLighting(Lighting lighting);

typedef struct {
    Vector low, high;
    Texture texture;
    float tile;  // The length of one repeat of the texture; 0 fits it to each side.
} Box;

void DrawBox(const Box* box);

// What the sun throws on the ground, for a box that stands on it.
void DrawShadow(const Box* box);
