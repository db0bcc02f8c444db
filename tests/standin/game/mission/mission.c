/*
 * Runs the scene from the player's input to the finished picture. MissionStart sets up the
 * renderer, the world and the HUD, and MissionFrame then moves the player, aims the camera and
 * draws. The player's place and angles live in file variables that MissionPlace resets, and
 * MissionReport reads what the last frame left in the camera and in drawn.
 */
#include "tests/standin/game/mission.h"

#include <string.h>

#include "tests/standin/game/display.h"
#include "tests/standin/game/mission/camera.h"
#include "tests/standin/game/mission/hud.h"
#include "tests/standin/game/mission/renderer.h"
#include "tests/standin/game/mission/sky.h"
#include "tests/standin/game/mission/world.h"
#include "tests/standin/lib/guest.h"

static const float kDegree = 3.14159265F / 180;
static const float kEyeHeight = 165;
static const float kCentimetresPerMilli = 0.3F;
static const float kSteepestPitch = 0.9F;
static const int kLongestStepMillis = 80;

static IDirectDrawSurface* target;
static Vector position;
static float yaw;
static float pitch;
static DWORD lastFrame;

static float sightFieldOfView;
static Drawn drawn;

// After the first push the path lies at 8(%esp), so strrchr gets the path and the dot. The add
// drops both, and its result stays in eax for the caller.
CALL_AT_PROFILE(extensionCallSiteA, ExtensionForLoading, "push $'.'; push 8(%esp)", strrchr,
                "add $8, %esp; ret");
CALL_AT_PROFILE(extensionCallSiteB, ExtensionForSaving, "push $'.'; push 8(%esp)", strrchr,
                "add $8, %esp; ret");
const char* ExtensionForLoading(const char* path);
const char* ExtensionForSaving(const char* path);

ASM_AT_PROFILE(screenshotFn, TakeScreenshot,
               "mov %fs:0, %eax; push $-1; push $_TakeOwnScreenshot; add $8, %esp; jmp _TakeOwnScreenshot");
void TakeOwnScreenshot(void) { Report("mission: the game's own screenshot"); }

void MissionStart(IDirectDraw* display, IDirectDrawSurface* back) {
    target = back;
    RendererStart(display, target);
    WorldStart();
    HudStart();
    MissionPlace(0, -500, 0);
    // Read last, so that the time spent on setting up does not count as walking time.
    lastFrame = GetTickCount();
}

void MissionEnd(void) {
    HudEnd();
    RendererEnd();
}

// Yaw 0 looks north along z and 90 degrees looks east. The place is taken as given, without asking
// CanStandAt.
void MissionPlace(float east, float north, float degrees) {
    position = At(east, kEyeHeight, north);
    yaw = degrees * kDegree;
    pitch = 0;
}

static void MovePlayer(const MissionInput* input) {
    const DWORD now = GetTickCount();
    // A frame of 16 ms moves 4.8 cm. The cap holds a long pause to 24 cm, so that the player
    // cannot leap through a wall, and the unsigned difference survives the tick counter's wrap.
    const float step = min((int)(now - lastFrame), kLongestStepMillis) * kCentimetresPerMilli;
    lastFrame = now;
    yaw += input->turn;
    pitch = Clamp(pitch + input->pitch, -kSteepestPitch, kSteepestPitch);

    // One axis at a time, so that the player slides along a wall.
    const Vector moves[] = {
        At((Sin(yaw) * input->forward + Cos(yaw) * input->sideways) * step, 0, 0),
        At(0, 0, (Cos(yaw) * input->forward - Sin(yaw) * input->sideways) * step),
    };
    for (size_t axis = 0; axis < COUNT_OF(moves); ++axis) {
        if (CanStandAt(Plus(position, moves[axis]))) {
            position = Plus(position, moves[axis]);
        }
    }
}

static void AimCamera(void) {
    PlaceCamera(position, yaw, pitch);
    camera.fieldOfView = 70 * kDegree;
    camera.farDistance = 6000;
    // The game also projects for views that are not the player's.
    CHECK(SetAspect(&camera, 1));
    // Has to be read here, because the next projection overwrites it.
    sightFieldOfView = camera.projectedFieldOfView;
    // Comes last, as BeginView draws with whatever projection the camera holds.
    CHECK(ProjectMainView(&camera, (float)kViewWidth / kViewHeight));
}

void MissionFrame(const MissionInput* input) {
    MovePlayer(input);
    AimCamera();
    BeginView();
    DrawSky();
    drawn = DrawWorld();
    EndView();
    DrawHud(target, position);
    if (input->showPointer) {
        DrawPointer(input->pointer);
    }
}

void MissionReport(void) {
    Slopes slopes;
    GetSlopes(&camera, &slopes);
    Report("mission: projects %.0f, clips %.0f, keeps %.0f, other view %.0f degrees",
           camera.projectedFieldOfView / kDegree, 2 * Atan2(slopes.x, 1) / kDegree,
           camera.fieldOfView / kDegree, sightFieldOfView / kDegree);
    Report("mission: %d props, %s chimney, %s figure", drawn.props, drawn.chimney ? "a" : "no",
           drawn.detailedFigure ? "detailed" : "plain");
    if (drawn.hall) {
        Report("mission: hall from column %ld to %ld", drawn.doorway.left, drawn.doorway.right);
    } else {
        Report("mission: no hall");
    }
    Report("mission: extensions %s and %s", ExtensionForLoading("old.saves\\yard.map"),
           ExtensionForSaving("old.saves\\yard"));
}
