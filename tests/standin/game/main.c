// The stand-in game. The argument "mission" skips the film and the title screen; with "demo" it plays itself.
#include "tests/standin/game/audio.h"
#include "tests/standin/game/display.h"
#include "tests/standin/game/film.h"
#include "tests/standin/game/key_map.h"
#include "tests/standin/game/mission.h"
#include "tests/standin/game/screens/screens.h"
#include "tests/standin/game/window.h"
#include "tests/standin/lib/guest.h"

// Once PumpMessages has returned false this stays false, so later loops end without pumping again.
static bool running = true;
static bool keyPressed;

static bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // The screen gets this message as well, since the function goes on after handling it.
    if (message == MM_MCINOTIFY) {
        MusicNotified(wParam);
    }
    keyPressed |= message == WM_KEYDOWN;
    return HandleScreenMessage(message, wParam, lParam);
}

// The film players call this between frames. Pumping runs HandleMessage, which sets keyPressed, so
// a key pressed during the film ends it at this same call.
static bool FilmGoesOn(void) {
    running = running && PumpMessages();
    return running && !keyPressed;
}

// Takes a screenshot of the title screen and one of the mission, and quits.
static void PlayDemo(void) {
    const UiClass* screens[] = {&titleScreen, &missionScreen};
    for (size_t index = 0; index < COUNT_OF(screens); ++index) {
        ShowScreen(screens[index]);
        RunScreenFrame();
        running = running && PumpMessages();
        TakeScreenshot();
        RunScreenFrame();
    }
    ShowScreen(NULL);
}

int GuestMain(void) {
    Report("stand-in: started");
    // The window comes first because both the display and the sound are attached to it.
    HWND window = OpenWindow(HandleMessage);
    if (!DisplayStart(window)) {
        return 1;
    }
    LoadKeys();
    AudioStart(window);
    if (HasArgument("mission")) {
        ShowScreen(&missionScreen);
    } else {
        PlayOpeningFilm(FilmGoesOn);
        ShowScreen(&titleScreen);
    }
    if (HasArgument("demo")) {
        PlayDemo();
    }
    while (running && PumpMessages()) {
        if (!RunScreenFrame()) {
            // The loop goes on after this, so that the messages of the window's destruction are
            // still handled and PumpMessages can end it.
            DestroyWindow(window);
        }
    }
    // The screen is taken down while the sound and the display that it may use still exist.
    ShowScreen(NULL);
    RunScreenFrame();
    AudioEnd();
    DisplayEnd();
    return QuitCode();
}
