// The stand-in's DirectDraw display: 640 x 480 at 16 bits, flipped, and what is drawn on it in 2D.
#pragma once

#include <ddraw.h>
#include <stdbool.h>

extern IDirectDraw* directDraw;
extern IDirectDrawSurface* backBuffer;

bool DisplayStart(HWND window);
void DisplayFlip(void);
void DisplayEnd(void);

// An off-screen surface in the display's format.
IDirectDrawSurface* CreatePicture(int width, int height);

// A null rectangle is the whole surface.
void FillRectangle(IDirectDrawSurface* surface, const RECT* rect, COLORREF colour);

typedef struct {
    int height;  // Of the characters, in pixels.
    bool bold;
    COLORREF colour;
    COLORREF background;
    UINT format;  // DrawText's.
} LabelStyle;

void DrawLabel(IDirectDrawSurface* surface, const char* text, RECT rect, const LabelStyle* style);

// A white arrow with its tip at the point, drawn into the back buffer in the way that the game draws its own.
void DrawPointer(POINT tip);
