/*
 * Paints the panel and the message strip once, into two offscreen pictures, and copies them to the
 * screen surface at every draw. HudStart has to run before DrawHud or HudEnd, since both pictures
 * are created there. DrawHud puts the panel below the view, marks the player on its map and then
 * copies the message over the view, by way of the DrawMessage stub and CopyMessage.
 */
#include "tests/standin/game/mission/hud.h"

#include "tests/standin/game/display.h"
#include "tests/standin/game/mission/camera.h"
#include "tests/standin/lib/guest.h"

enum { kPanelHeight = 120, kMessageLeft = 220, kMessageWidth = 200, kMessageHeight = 18 };

// The map in the panel's middle, at 32 cm to the pixel.
enum { kMapScale = 32, kMapOriginX = 320, kMapOriginY = 72 };

static const COLORREF kPanelColour = RGB(24, 32, 48);
static const COLORREF kMessageColour = RGB(16, 64, 96);
static const COLORREF kInset = RGB(40, 52, 72);
static const COLORREF kAmber = RGB(255, 200, 64);

static IDirectDrawSurface* panel;
static IDirectDrawSurface* message;
// Kept apart from the pictures, so MoveMessage takes effect at the next DrawHud without any
// repainting.
static int messageTop = 8;

// The game's call passes two registers and eight arguments, and the callee removes them.
typedef int FASTCALL CopyFunction(IDirectDrawSurface*, IDirectDrawSurface*, int, int, int, int, int, int, int,
                                  int);
CopyFunction DrawMessage __asm__("_DrawMessage");
CopyFunction CopyMessage __asm__("_CopyMessage");
// Every push lowers esp by 4, so the fixed offset 32 fetches the eighth argument first and the
// first one last. CopyMessage removes these copies, and ret $32 removes the caller's originals.
CALL_AT_PROFILE(messageDrawCallSite, DrawMessage, ".rept 8; push 32(%esp); .endr", CopyMessage, "ret $32");

int FASTCALL CopyMessage(IDirectDrawSurface* target, IDirectDrawSurface* source, int left, int top, int right,
                         int bottom, int sourceLeft, int sourceTop, int sourceRight, int sourceBottom) {
    RECT to = {left, top, right, bottom};
    RECT from = {sourceLeft, sourceTop, sourceRight, sourceBottom};
    return IDirectDrawSurface_Blt(target, &to, source, &from, DDBLT_WAIT, NULL) == DD_OK ? bottom : -1;
}

static void DrawInset(int left, const char* heading, const char* text) {
    FillRectangle(panel, &(RECT){left, 14, left + 236, 108}, kInset);
    DrawLabel(panel, heading, (RECT){left + 12, 22, left + 228, 44},
              &(LabelStyle){11, true, kAmber, kInset, 0});
    DrawLabel(panel, text, (RECT){left + 12, 46, left + 228, 104},
              &(LabelStyle){11, false, RGB(224, 230, 240), kInset, DT_WORDBREAK});
}

// North is up, so z is subtracted and north gives the top. Division drops the fraction towards
// zero: the yard's -1500 to 1500 becomes columns 274 to 366, and its north edge 1860 becomes row
// 72 - 58 = 14.
static RECT OnMap(int west, int south, int east, int north) {
    return (RECT){kMapOriginX + west / kMapScale, kMapOriginY - north / kMapScale,
                  kMapOriginX + east / kMapScale, kMapOriginY - south / kMapScale};
}

void HudStart(void) {
    panel = CreatePicture(kViewWidth, kPanelHeight);
    FillRectangle(panel, NULL, kPanelColour);
    FillRectangle(panel, &(RECT){0, 0, kViewWidth, 2}, kAmber);
    DrawInset(16, "STAND-IN MISSION",
              "This is not the game. It is a test scene, drawn the way the game draws.");
    DrawInset(388, "THE YARD", "Cross the yard and find the green target in the hall.");
    const RECT yard = OnMap(-1500, -1150, 1500, 1860);
    const RECT hall = OnMap(-600, 860, 600, 1760);
    FillRectangle(panel, &yard, RGB(88, 96, 104));
    FillRectangle(panel, &hall, RGB(168, 96, 72));

    message = CreatePicture(kMessageWidth, kMessageHeight);
    FillRectangle(message, NULL, kMessageColour);
    DrawLabel(message, "Stand-in: the yard is clear.", (RECT){0, 2, kMessageWidth, kMessageHeight},
              &(LabelStyle){11, false, RGB(255, 255, 255), kMessageColour, DT_CENTER});
}

void HudEnd(void) {
    IDirectDrawSurface_Release(panel);
    IDirectDrawSurface_Release(message);
}

void MoveMessage(int top) { messageTop = top; }

void DrawHud(IDirectDrawSurface* target, Vector player) {
    IDirectDrawSurface_BltFast(target, 0, kViewHeight, panel, NULL, DDBLTFAST_WAIT);
    // A point is a rectangle without size here. A player at z -500 gets row 72 + 15 = 87 of the
    // panel, which is row 447 of the screen.
    const RECT spot = OnMap(player.x, player.z, player.x, player.z);
    const int y = kViewHeight + spot.top;
    FillRectangle(target, &(RECT){spot.left - 2, y - 2, spot.left + 2, y + 2}, kAmber);

    const int bottom = messageTop + kMessageHeight;
    CHECK_EQ(DrawMessage(target, message, kMessageLeft, messageTop, kMessageLeft + kMessageWidth, bottom, 0,
                         0, kMessageWidth, kMessageHeight),
             bottom);
}
