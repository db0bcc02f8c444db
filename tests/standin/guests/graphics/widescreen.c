// A mission frame in flat colours, for a test to find in the window: a blue view with a cyan doorway, a red
// sprite in its middle and a white wedge in its corner, a yellow mark over it, a green HUD and the pointer.
// It reports where it believes the pointer to be, and takes a screenshot and ends when a key is pressed.
#include "tests/standin/game/display.h"
#include "tests/standin/game/window.h"
#include "tests/standin/guests/graphics/surfaces.h"
#include "tests/standin/lib/profile.h"

enum { kViewHeight = 360 };

void TakeScreenshot(void);
ASM_AT_PROFILE(screenshotFn, TakeScreenshot,
               "mov %fs:0, %eax; push $-1; push $0x12345678; add $8, %esp; ret");

static bool keyPressed;

static bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    (void)wParam;
    (void)lParam;
    keyPressed |= message == WM_KEYDOWN;
    return false;
}

static void DrawView(const Scene* scene) {
    D3DLVERTEX wedge[] = {{.x = -1, .y = 1, .color = ~0U},
                          {.x = -0.5F, .y = 1, .color = ~0U},
                          {.x = -1, .y = 0.6F, .color = ~0U}};
    PlaceViewport(scene->viewport, 0, 0, kScreenWidth, kViewHeight);
    OK(scene->viewport, Clear, 0, NULL, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
    DrawRectangle(scene, (RECT){0, 0, kScreenWidth, kViewHeight}, 0.9F, 0xFF0000FF, 0);
    DrawRectangle(scene, (RECT){300, 160, 340, 200}, 0.5F, 0xFFFF0000, 0);
    OK(scene->device, DrawPrimitive, D3DPT_TRIANGLELIST, D3DVT_LVERTEX, wedge, 3, 0);

    PlaceViewport(scene->viewport, 480, 90, 80, 90);
    DrawRectangle(scene, (RECT){0, 0, kScreenWidth, kViewHeight}, 0.7F, 0xFF00FFFF, 0);
}

int GuestMain(void) {
    if (!DisplayStart(OpenWindow(HandleMessage))) {
        return 1;
    }
    const Scene scene = MakeScene(directDraw, backBuffer);
    IDirectDrawSurface* hud = CreatePicture(kScreenWidth, kScreenHeight - kViewHeight);
    FillRectangle(hud, NULL, RGB(0, 255, 0));

    POINT reported = {-1, -1};
    for (bool last = false; !last && PumpMessages();) {
        DrawView(&scene);
        OK(backBuffer, BltFast, 0, kViewHeight, hud, NULL, 0);
        FillRectangle(backBuffer, &(RECT){160, 200, 240, 280}, RGB(255, 255, 0));

        POINT pointer;
        GetCursorPos(&pointer);
        DrawPointer(pointer);
        if (pointer.x != reported.x || pointer.y != reported.y) {
            reported = pointer;
            Report("pointer %ld,%ld", pointer.x, pointer.y);
        }
        last = keyPressed;
        if (last) {
            TakeScreenshot();
        }
        DisplayFlip();
    }
    return 0;
}
