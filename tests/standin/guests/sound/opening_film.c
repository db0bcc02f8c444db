// Plays the stand-in's opening film, but holds each frame for a while until a key is pressed.
#include "tests/standin/game/display.h"
#include "tests/standin/game/film.h"
#include "tests/standin/game/window.h"
#include "tests/standin/lib/guest.h"

enum { kHoldMilliseconds = 4000 };

static bool keyPressed;

static bool NoteKeys(UINT message, WPARAM wParam, LPARAM lParam) {
    (void)wParam;
    (void)lParam;
    keyPressed |= message == WM_KEYDOWN;
    return false;
}

static bool Hold(void) {
    Report("holding");
    const DWORD start = GetTickCount();
    while (PumpMessages() && !keyPressed && GetTickCount() - start < kHoldMilliseconds) {
        Pause(10);
    }
    return true;
}

int GuestMain(void) {
    if (DisplayStart(OpenWindow(NoteKeys))) {
        PlayOpeningFilm(Hold);
    }
    return 0;
}
