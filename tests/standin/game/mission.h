// The 3D mission: a walled yard under a sky, a hall behind a doorway, a HUD and a pointer. It is drawn
// through the functions that the core hooks, as the game draws its own.
#pragma once

#include <ddraw.h>
#include <stdbool.h>

// What the player does during one frame.
typedef struct {
    float forward;   // From -1 to 1.
    float sideways;  // Likewise, to the right.
    float turn;      // Radians, to the right.
    float pitch;     // Radians, upwards.
    bool showPointer;
    POINT pointer;
} MissionInput;

// The back buffer is 640 x 480 at 16 bits, and was made with DDSCAPS_3DDEVICE.
void MissionStart(IDirectDraw* directDraw, IDirectDrawSurface* backBuffer);

// Draws the view and the HUD into the back buffer. The caller flips.
void MissionFrame(const MissionInput* input);

void MissionEnd(void);

// Puts the player somewhere, in centimetres from the yard's middle and degrees from north.
void MissionPlace(float east, float north, float degrees);

// Reports what the hooked functions made of the last frame.
void MissionReport(void);

// The game's screenshot routine, which the core replaces.
void TakeScreenshot(void);
