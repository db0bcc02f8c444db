// The stand-in game. The argument "mission" skips the title screen.
#include "tests/standin/game/display.h"
#include "tests/standin/game/key_map.h"
#include "tests/standin/game/screens/screens.h"
#include "tests/standin/game/window.h"
#include "tests/standin/lib/guest.h"

int GuestMain(void) {
    Report("stand-in: started");
    HWND window = OpenWindow(HandleScreenMessage);
    if (!DisplayStart(window)) {
        return 1;
    }
    LoadKeys();
    ShowScreen(HasArgument("mission") ? &missionScreen : &titleScreen);
    while (PumpMessages()) {
        if (!RunScreenFrame()) {
            DestroyWindow(window);
        }
    }
    ShowScreen(NULL);
    RunScreenFrame();
    DisplayEnd();
    return QuitCode();
}
