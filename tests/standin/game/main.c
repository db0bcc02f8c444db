// The stand-in game.
#include "tests/standin/game/display.h"
#include "tests/standin/game/window.h"
#include "tests/standin/lib/guest.h"

static HWND window;

static IDirectDrawSurface* CreateTitle(void) {
    const COLORREF background = RGB(16, 32, 64);
    const LabelStyle heading = {22, true, RGB(255, 200, 64), background, DT_CENTER};
    const LabelStyle body = {11, false, RGB(255, 255, 255), background, DT_CENTER | DT_WORDBREAK};
    IDirectDrawSurface* title = CreatePicture(kScreenWidth, kScreenHeight);
    FillRectangle(title, NULL, background);
    DrawLabel(title, "STAND-IN", (RECT){0, 160, kScreenWidth, 200}, &heading);
    DrawLabel(
        title,
        "This is not the game. It is a small program that Vantral installs and runs in the game's place.\n\n"
        "Press Esc to leave.",
        (RECT){180, 210, 460, 300}, &body);
    return title;
}

static bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    if (message == WM_KEYDOWN && wParam == VK_ESCAPE) {
        DestroyWindow(window);
        return true;
    }
    return false;
}

int GuestMain(void) {
    Report("stand-in: started");
    window = OpenWindow(HandleMessage);
    if (!DisplayStart(window)) {
        return 1;
    }
    IDirectDrawSurface* title = CreateTitle();
    Report("stand-in: title");
    while (PumpMessages()) {
        POINT pointer;
        GetCursorPos(&pointer);
        IDirectDrawSurface_Blt(backBuffer, NULL, title, NULL, DDBLT_WAIT, NULL);
        DrawPointer(pointer);
        DisplayFlip();
    }
    IDirectDrawSurface_Release(title);
    DisplayEnd();
    return QuitCode();
}
