// The stand-in's mission without its menus: reports from three places, and asks for a screenshot at each.
#include "tests/standin/game/display.h"
#include "tests/standin/game/mission.h"
#include "tests/standin/game/mission/hud.h"
#include "tests/standin/game/window.h"
#include "tests/standin/lib/guest.h"

// One row for each report: a place, a heading, and the top edge passed to MoveMessage.
static const struct {
    const char* name;
    float east, north, degrees;
    int messageTop;
} stops[] = {
    {"start", 0, -500, 0, 8},
    {"threshold", 0, 850, 60, 8},
    {"back turned", 0, 0, 180, 344},
};

// The guest takes no input; ShowFrames supplies a fixed pointer instead.
static bool IgnoreMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    (void)message, (void)wParam, (void)lParam;
    return false;
}

static void ShowFrames(int count) {
    // The count is tested first, so no messages are pumped once the frames are used up. A false
    // result from PumpMessages ends the loop early.
    while (count-- > 0 && PumpMessages()) {
        MissionFrame(&(MissionInput){.showPointer = true, .pointer = {420, 250}});
        DisplayFlip();
    }
}

static DWORD WINAPI Stall(void* unused) {
    (void)unused;
    Pause(INFINITE);
    return 0;
}

int GuestMain(void) {
    if (!DisplayStart(OpenWindow(IgnoreMessage))) {
        return 1;
    }
    // Needs the running display, and the end of GuestMain takes the two down in reverse order.
    MissionStart(directDraw, backBuffer);
    // The widening follows the frame presented before.
    ShowFrames(1);
    // Puts a second thread and this one into the same endless pause, after one frame has been
    // shown.
    if (HasArgument("stall")) {
        CreateThread(NULL, 0, Stall, NULL, 0, NULL);
        Stall(NULL);
    }
    for (size_t stop = 0; stop < COUNT_OF(stops); ++stop) {
        MissionPlace(stops[stop].east, stops[stop].north, stops[stop].degrees);
        MoveMessage(stops[stop].messageTop);
        // Requested before ShowFrames, so the one frame that follows already has the new place and
        // message.
        TakeScreenshot();
        ShowFrames(1);
        Report("at the %s", stops[stop].name);
        MissionReport();
    }
    MissionEnd();
    DisplayEnd();
    return 0;
}
