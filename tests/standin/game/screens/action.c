// The screen of the 3D mission.
#include "tests/standin/game/audio.h"
#include "tests/standin/game/display.h"
#include "tests/standin/game/files.h"
#include "tests/standin/game/key_map.h"
#include "tests/standin/game/mission.h"
#include "tests/standin/game/screens/screens.h"
#include "tests/standin/game/window.h"
#include "tests/standin/lib/guest.h"

static const float kRadiansPerPixel = 0.003F;
static const float kKeyTurnRadians = 0.04F;
static const float kExplosionMetres = 22.5F;
static const POINT kCentre = {kScreenWidth / 2, kScreenHeight / 2};

// The core takes a pause this long between two 3D views for a new mission. A busy machine can cause one.
enum { kLongPauseMillis = 3000 };
// Enter sets it too, so that the first frame is timed from the screen's start.
static DWORD frameStart;

static void ReadTrainingText(const char* name) {
    char path[MAX_PATH];
    char text[256];
    Format(path, sizeof path, "data\\text\\mission\\english\\%s", name);
    // One byte is held back from the read for the terminator.
    text[ReadWholeFile(path, text, sizeof text - 1)] = '\0';
    Report("training: %s", text);
}

static void Act(int action) {
    if (action == kManipulate) {
        ReadTrainingText("demopick.txt");
        ReadTrainingText("rangebasics.txt");
    } else if (action == kFire) {
        PlayEffect(kEffectShot, 0);
    } else if (action == kNightVision) {
        PlayEffect(kEffectExplosion, kExplosionMetres);
    } else if (action == kScreenShot) {
        TakeScreenshot();
    }
}

static void Enter(UiObject* screen) {
    (void)screen;
    MissionStart(directDraw, backBuffer);
    frameStart = GetTickCount();
    SetWind(true);
    // Centred now, so that the first frame does not take the pointer's old place for a turn of the
    // head.
    SetCursorPos(kCentre.x, kCentre.y);
}

static void Leave(void) {
    SetWind(false);
    MissionEnd();
}

// Gives 1, 0 or -1; two opposite keys held together cancel out.
static float Axis(int positive, int negative) { return IsActionHeld(positive) - IsActionHeld(negative); }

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
    const DWORD previousStart = frameStart;
    frameStart = GetTickCount();
    const POINT movement = TakeMouseMovement();
    // Running wins if both keys are held.
    const float speed = IsActionHeld(kRun) ? 1.0F : IsActionHeld(kShuffle) ? 0.25F : 0.5F;
    // With the right-turn key held, 20 pixels to the right turn by 20 * 0.003 + 0.04 = 0.1
    // radians. Pitch is negated because pointer y grows downwards.
    MissionFrame(&(MissionInput){
        .forward = Axis(kMoveForward, kMoveBackward) * speed,
        .sideways = Axis(kSidestepRight, kSidestepLeft) * speed,
        .turn = movement.x * kRadiansPerPixel + Axis(kTurnRight, kTurnLeft) * kKeyTurnRadians,
        .pitch = -movement.y * kRadiansPerPixel,
    });
    // Timed from the start of the previous frame to the end of this one's MissionFrame, so a delay
    // in either counts. The unsigned difference holds even when the tick count wraps round.
    if (GetTickCount() - previousStart >= kLongPauseMillis) {
        Report("mission: long pause");
    }
}

// With a frame method, the screen does its own drawing: RunScreenFrame then shows no object tree
// or pointer.
AT_PROFILE(missionScreenClass)
const UiClass missionScreen = {"mission", Enter, Leave, Frame, .key = EscapeToTitle, .act = Act};
