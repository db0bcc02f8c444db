// The screen of the 3D mission: turns keys into actions, and reports each with the game's time.
#include <string.h>

#include "tests/standin/game/display.h"
#include "tests/standin/game/files.h"
#include "tests/standin/game/key_map.h"
#include "tests/standin/game/mission.h"
#include "tests/standin/game/screens/screens.h"
#include "tests/standin/game/window.h"
#include "tests/standin/lib/guest.h"

static const float kRadiansPerPixel = 0.003F;
static const float kKeyTurnRadians = 0.04F;
static const POINT kCentre = {kScreenWidth / 2, kScreenHeight / 2};

static bool held[kActionCount];

static void ReadTrainingText(const char* name) {
    char path[MAX_PATH];
    char text[256];
    Format(path, sizeof path, "data\\text\\mission\\english\\%s", name);
    text[ReadWholeFile(path, text, sizeof text - 1)] = '\0';
    Report("training: %s", text);
}

static void Act(int action) {
    if (action == kManipulate) {
        ReadTrainingText("demopick.txt");
        ReadTrainingText("rangebasics.txt");
    } else if (action == kScreenShot) {
        TakeScreenshot();
    }
}

static void Key(UiObject* screen, int code, bool down) {
    EscapeToTitle(screen, code, down);
    const int action = down ? TranslateKeyDown(&keyMap, code) : TranslateKeyUp(&keyMap, code);
    if (action == 0) {
        return;
    }
    Report("action %d %s at %lu", action, down ? "down" : "up", GetTickCount());
    held[action] = down;
    if (down) {
        Act(action);
    }
}

static void Enter(UiObject* screen) {
    (void)screen;
    memset(held, 0, sizeof held);
    MissionStart(directDraw, backBuffer);
    SetCursorPos(kCentre.x, kCentre.y);
}

static float Axis(int positive, int negative) { return held[positive] - held[negative]; }

// The game's mouse-look: it reads the pointer and puts it back in every frame.
static POINT TakeMouseMovement(void) {
    POINT pointer;
    GetCursorPos(&pointer);
    SetCursorPos(kCentre.x, kCentre.y);
    const POINT movement = {pointer.x - kCentre.x, pointer.y - kCentre.y};
    if (HasArgument("report-look") && (movement.x != 0 || movement.y != 0)) {
        Report("look %ld,%ld", movement.x, movement.y);
    }
    return movement;
}

static void Frame(void) {
    const POINT movement = TakeMouseMovement();
    const float speed = held[kRun] ? 1.0F : held[kShuffle] ? 0.25F : 0.5F;
    MissionFrame(&(MissionInput){
        .forward = Axis(kMoveForward, kMoveBackward) * speed,
        .sideways = Axis(kSidestepRight, kSidestepLeft) * speed,
        .turn = movement.x * kRadiansPerPixel + Axis(kTurnRight, kTurnLeft) * kKeyTurnRadians,
        .pitch = -movement.y * kRadiansPerPixel,
    });
}

AT_PROFILE(missionScreenClass) const UiClass missionScreen = {"mission", Enter, MissionEnd, Frame, .key = Key};
