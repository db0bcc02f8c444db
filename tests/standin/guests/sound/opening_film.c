// Plays the stand-in's opening film, and holds it on its second frame until a key is pressed.
#include "tests/standin/game/display.h"
#include "tests/standin/game/film.h"
#include "tests/standin/game/window.h"
#include "tests/standin/lib/guest.h"

static bool keyPressed;

static bool NoteKeys(UINT message, WPARAM wParam, LPARAM lParam) {
    (void)wParam;
    (void)lParam;
    keyPressed |= message == WM_KEYDOWN;
    return false;
}

static bool HoldOnce(void) {
    static int frames;
    if (++frames == 2) {
        Report("holding");
        while (PumpMessages() && !keyPressed) {
            Pause(10);
        }
    }
    return true;
}

int GuestMain(void) {
    if (DisplayStart(OpenWindow(NoteKeys))) {
        PlayOpeningFilm(HoldOnce);
    }
    return 0;
}
