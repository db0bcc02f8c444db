/*
 * Sets up a full-screen DirectDraw display with one back buffer, and offers the 2D drawing done on
 * it. DisplayStart must succeed before anything else here is used, because the other functions
 * rely on directDraw and the surfaces that it makes. A frame is drawn into backBuffer and then
 * shown by DisplayFlip, after which the same pointer stands for the next hidden frame. DisplayEnd
 * releases it all.
 */
#include "tests/standin/game/display.h"

#include "tests/standin/game/window.h"
#include "tests/standin/lib/guest.h"

enum {
    kBitsPerPixel = 16,
    kPointerSize = 32,
    kArrowHeight = 16,
    kSaveUnderWidth = 68,
    kSaveUnderHeight = 64
};

IDirectDraw* directDraw;
IDirectDrawSurface* backBuffer;

static IDirectDrawSurface* primary;
static IDirectDrawSurface* pointerPicture;
static IDirectDrawSurface* saveUnder;

// Drops the low bits of each channel to give a raw 16-bit pixel. RGB(255, 0, 255) becomes 31 << 11
// | 0 | 31, which is 0xF81F. Fills and the colour key both use this, so they match exactly.
static DWORD To565(COLORREF colour) {
    return (GetRValue(colour) >> 3) << 11 | (GetGValue(colour) >> 2) << 5 | GetBValue(colour) >> 3;
}

static bool CreateFlipChain(void) {
    DDSURFACEDESC description = {
        .dwSize = sizeof description,
        .dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT,
        .dwBackBufferCount = 1,
        .ddsCaps = {DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_3DDEVICE},
    };
    DDSCAPS wanted = {DDSCAPS_BACKBUFFER};
    return CHECK_EQ(IDirectDraw_CreateSurface(directDraw, &description, &primary, NULL), DD_OK) &&
           CHECK_EQ(IDirectDrawSurface_GetAttachedSurface(primary, &wanted, &backBuffer), DD_OK);
}

static void CreatePointer(void) {
    const COLORREF transparent = RGB(255, 0, 255);
    saveUnder = CreatePicture(kSaveUnderWidth, kSaveUnderHeight);
    pointerPicture = CreatePicture(kPointerSize, kPointerSize);
    FillRectangle(pointerPicture, NULL, transparent);
    // A black triangle, and a white one inside it.
    for (int row = 0; row < kArrowHeight; ++row) {
        // The black part is two rows high and one pixel wider than the white on either side. The
        // next step paints over its lower row, so just the last one remains, as the bottom edge.
        // Row 15 is black from 0 to 12 and white from 1 to 11, and row 16 stays black.
        FillRectangle(pointerPicture, &(RECT){0, row, row * 2 / 3 + 3, row + 2}, RGB(0, 0, 0));
        if (row > 0) {
            FillRectangle(pointerPicture, &(RECT){1, row, row * 2 / 3 + 2, row + 1}, RGB(255, 255, 255));
        }
    }
    // The key is a range of colours, here with equal ends, so that just this one is left out when
    // the pointer is drawn.
    DDCOLORKEY key = {To565(transparent), To565(transparent)};
    IDirectDrawSurface_SetColorKey(pointerPicture, DDCKEY_SRCBLT, &key);
}

bool DisplayStart(HWND window) {
    // The order matters: the display mode can be changed only after exclusive access is granted,
    // and a failed step skips those after it.
    const bool started =
        CHECK_EQ(DirectDrawCreate(NULL, &directDraw, NULL), DD_OK) &&
        CHECK_EQ(IDirectDraw_SetCooperativeLevel(directDraw, window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN),
                 DD_OK) &&
        CHECK_EQ(IDirectDraw_SetDisplayMode(directDraw, kScreenWidth, kScreenHeight, kBitsPerPixel), DD_OK) &&
        CreateFlipChain();
    if (started) {
        // CreatePicture names no pixel format, so its surfaces take that of the display mode,
        // which must be set by now.
        CreatePointer();
    }
    return started;
}

void DisplayFlip(void) { CHECK_EQ(IDirectDrawSurface_Flip(primary, NULL, DDFLIP_WAIT), DD_OK); }

void DisplayEnd(void) {
    IDirectDrawSurface_Release(pointerPicture);
    IDirectDrawSurface_Release(saveUnder);
    // GetAttachedSurface added a reference of its own, which is given back apart from the
    // primary's.
    IDirectDrawSurface_Release(backBuffer);
    IDirectDrawSurface_Release(primary);
    IDirectDraw_Release(directDraw);
}

// The caller owns the surface and releases it. The result is null if it could not be made.
IDirectDrawSurface* CreatePicture(int width, int height) {
    DDSURFACEDESC description = {
        .dwSize = sizeof description,
        .dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT,
        .dwWidth = width,
        .dwHeight = height,
        .ddsCaps = {DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY},
    };
    IDirectDrawSurface* surface = NULL;
    CHECK_EQ(IDirectDraw_CreateSurface(directDraw, &description, &surface, NULL), DD_OK);
    return surface;
}

void FillRectangle(IDirectDrawSurface* surface, const RECT* rect, COLORREF colour) {
    DDBLTFX effects = {.dwSize = sizeof effects, .dwFillColor = To565(colour)};
    CHECK_EQ(IDirectDrawSurface_Blt(surface, (RECT*)rect, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &effects),
             DD_OK);
}

void DrawLabel(IDirectDrawSurface* surface, const char* text, RECT rect, const LabelStyle* style) {
    HDC dc;
    if (!CHECK_EQ(IDirectDrawSurface_GetDC(surface, &dc), DD_OK)) {
        return;
    }
    // A negative height asks for the height of the characters, without the leading that a positive
    // one would include.
    const LOGFONTA wanted = {.lfHeight = -style->height,
                             .lfWeight = style->bold ? FW_BOLD : FW_NORMAL,
                             .lfFaceName = "Stand-in Sans"};
    HGDIOBJ previous = SelectObject(dc, CreateFontIndirectA(&wanted));
    SetTextColor(dc, style->colour);
    SetBkColor(dc, style->background);
    DrawTextA(dc, text, -1, &rect, style->format);
    // Putting the previous font back returns the one made above, which may be deleted now that the
    // DC no longer holds it.
    DeleteObject(SelectObject(dc, previous));
    // The surface stays locked while its DC is out, so blits to it would fail without this.
    IDirectDrawSurface_ReleaseDC(surface, dc);
}

// Blt refuses rectangles that leave the surface when there is no clipper, so they are cut here.
// The right and bottom edges are exclusive.
static RECT OnScreen(int left, int top, int width, int height) {
    return (RECT){max(left, 0), max(top, 0), min(left + width, kScreenWidth),
                  min(top + height, kScreenHeight)};
}

// The game first saves what its pointer will cover, and that is how the core recognises the pointer.
void DrawPointer(POINT tip) {
    // The tip lies one pixel inside the picture, which is kept from crossing the top and left edges.
    const int left = min(max(tip.x - 1, 0), kScreenWidth - 1);
    const int top = min(max(tip.y - 1, 0), kScreenHeight - 1);
    // Three pixels more are saved on the left. For a tip at (0, 0), covered runs from 0 to 65
    // across, and saved is made 65 wide too, so that the copy is not stretched.
    RECT covered = OnScreen(left - 3, top, kSaveUnderWidth, kSaveUnderHeight);
    RECT saved = {0, 0, covered.right - covered.left, covered.bottom - covered.top};
    IDirectDrawSurface_Blt(saveUnder, &saved, backBuffer, &covered, DDBLT_WAIT, NULL);

    // Near the right and bottom edges just the picture's upper left part is drawn: a tip at (639,
    // 479) leaves 2 x 2 pixels.
    RECT place = OnScreen(left, top, kPointerSize, kPointerSize);
    RECT shown = {0, 0, place.right - place.left, place.bottom - place.top};
    IDirectDrawSurface_Blt(backBuffer, &place, pointerPicture, &shown, DDBLT_KEYSRC | DDBLT_WAIT, NULL);
}
