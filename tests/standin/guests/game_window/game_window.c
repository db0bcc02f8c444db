// A game window as the game sees it: a white picture, and reports of where it thinks the pointer is.
// The L key switches mouse-look on and off. With the argument "mission" it draws that, and its pointer.
#include "tests/standin/game/display.h"
#include "tests/standin/game/mission.h"
#include "tests/standin/game/window.h"
#include "tests/standin/lib/guest.h"

static const POINT kCentre = {kScreenWidth / 2, kScreenHeight / 2};

static bool looking;

static bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN) {
        Report("click %ld,%ld;", PointOfMessage(lParam).x, PointOfMessage(lParam).y);
    } else if (message == WM_KEYDOWN && wParam == 'L') {
        looking = !looking;
        if (looking) {
            SetCursorPos(kCentre.x, kCentre.y);
        }
    }
    return false;
}

static void CheckBeliefs(HWND window) {
    CHECK(SetWindowPos(window, HWND_TOP, 7, 7, 70, 70, 0));
    RECT client;
    RECT whole;
    CHECK(GetClientRect(window, &client) && GetWindowRect(window, &whole));
    CHECK(client.left == 0 && client.top == 0 && client.right == kScreenWidth &&
          client.bottom == kScreenHeight);
    CHECK(whole.left == 0 && whole.top == 0 && whole.right == kScreenWidth && whole.bottom == kScreenHeight);
    POINT point = {5, 6};
    CHECK(ClientToScreen(window, &point) && point.x == 5 && point.y == 6);
    CHECK(ScreenToClient(window, &point) && point.x == 5 && point.y == 6);
}

static POINT ReadPointer(void) {
    static POINT last = {-1, -1};
    POINT point;
    GetCursorPos(&point);
    if (point.x != last.x || point.y != last.y) {
        Report("%s %ld,%ld;", looking ? "look" : "pointer", point.x, point.y);
    }
    last = point;
    if (looking) {
        SetCursorPos(kCentre.x, kCentre.y);
    }
    return point;
}

int GuestMain(void) {
    HWND window = OpenWindow(HandleMessage);
    if (!DisplayStart(window)) {
        return 1;
    }
    CheckBeliefs(window);
    const bool inMission = HasArgument("mission");
    if (inMission) {
        MissionStart(directDraw, backBuffer);
    }
    while (PumpMessages()) {
        const POINT pointer = ReadPointer();
        // Drawing can be too slow here for mouse-look, which needs four frames a second.
        if (looking) {
            Pause(2);
        } else if (inMission) {
            MissionFrame(&(MissionInput){.showPointer = true, .pointer = pointer});
            DisplayFlip();
        } else {
            FillRectangle(backBuffer, NULL, RGB(255, 255, 255));
            DisplayFlip();
        }
    }
    DisplayEnd();
    return QuitCode();
}
