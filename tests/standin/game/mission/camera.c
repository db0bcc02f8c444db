/*
 * Holds the one camera and does the arithmetic between the world, the camera and the screen.
 * PlaceCamera sets the position and axes that ToCamera needs, and SetAspect or Project must fill
 * the projection matrix. Each hooked function has an assembly entry that leaves the stack as it
 * found it and jumps to a C body of the same name. The visibility tests all derive from SlopesOf,
 * so they agree with the projection.
 */
#include "tests/standin/game/mission/camera.h"

#include "tests/standin/lib/guest.h"

static const float kNearDistance = 10;

AT_PROFILE(cameraObject) Camera camera;

// Each hooked function begins with the game's first instructions, undoes them and goes on in C.
ASM_AT_PROFILE(projectionFn, Project, "push %ebp; {load} mov %esp, %ebp; push $-1; leave; jmp _ProjectBody");
// The load from the camera is dropped at once, which leaves the floating-point stack as it was.
ASM_AT_PROFILE(portalClipFnA, GetSlopes,
               "sub $0x10, %esp; flds 0x181C(%ecx); fstp %st(0); add $0x10, %esp; jmp _GetSlopesBody");
ASM_AT_PROFILE(portalClipFnB, IsInView, "sub $0xB8, %esp; add $0xB8, %esp; jmp _IsInViewBody");
ASM_AT_PROFILE(portalClipFnC, ToScreen, "sub $0x84, %esp; add $0x84, %esp; jmp _ToScreenBody");
ASM_AT_PROFILE(doorwayTestFn, TestDoorway,
               "push $-1; push $_DoorwayScope; add $8, %esp; jmp _TestDoorwayBody");
ASM_AT_PROFILE(doorwayTestScopeTable, DoorwayScope, "ret");
RETURN_AT_PROFILE(mainViewReturn, ProjectMainView, "push 4(%esp)", SetAspect, "ret $4");

// The C code calls these entries and not the bodies, so that a hook on an entry sees those calls
// too.
int METHOD Project(Camera* self);
void METHOD ToScreen(Portal* self, float x, float y, float z, POINT* point);
bool METHOD TestDoorway(Portal* self, const View* view, int second, int third, int fourth, int fifth,
                        int sixth);

void PlaceCamera(Vector position, float yaw, float pitch) {
    const Vector ahead = At(Sin(yaw) * Cos(pitch), Sin(pitch), Cos(yaw) * Cos(pitch));
    const Vector right = At(Cos(yaw), 0, -Sin(yaw));
    // The order of the factors matters: with yaw and pitch 0, ahead is (0, 0, 1) and right is (1,
    // 0, 0), which gives (0, 1, 0). Swapped, up would point down.
    const Vector up = Cross(ahead, right);
    camera.position = position;
    camera.right = right;
    camera.up = up;
    camera.ahead = ahead;
    // ToCamera reads the fields just set, so this cannot come earlier. It gives the matrix its
    // translation: a camera at z = -500 that looks along z sees the origin at 500.
    const Vector origin = ToCamera(At(0, 0, 0));
    camera.view = (D3DMATRIX){
        right.x,  up.x,     ahead.x,  0,  //
        right.y,  up.y,     ahead.y,  0,  //
        right.z,  up.z,     ahead.z,  0,  //
        origin.x, origin.y, origin.z, 1,
    };
}

Vector ToCamera(Vector point) {
    const Vector offset = Minus(point, camera.position);
    return At(Dot(offset, camera.right), Dot(offset, camera.up), Dot(offset, camera.ahead));
}

// Gives how far the view reaches sideways and upwards per unit of depth. A field of view of 90
// degrees and an aspect of 4/3 give 1 and 0.75.
static Slopes SlopesOf(const Camera* self) {
    const float x = Tan(self->fieldOfView / 2);
    return (Slopes){x, x / self->aspect};
}

int METHOD ProjectBody(Camera* self) {
    const Slopes slopes = SlopesOf(self);
    // Maps kNearDistance to 0 and farDistance to 1 after the division by z. With a far distance of
    // 1010 this is 1.01, and a point at 1010 gives (1020.1 - 10.1) / 1010 = 1.
    const float depth = self->farDistance / (self->farDistance - kNearDistance);
    self->projection = (D3DMATRIX){
        ._11 = 1 / slopes.x, ._22 = 1 / slopes.y, ._33 = depth, ._34 = 1, ._43 = -kNearDistance * depth};
    self->projectedFieldOfView = self->fieldOfView;
    return 1;
}

AT_PROFILE(projectionCallerFn) bool METHOD SetAspect(Camera* self, float aspect) {
    self->aspect = aspect;
    return Project(self) == 1;
}

void METHOD GetSlopesBody(Camera* self, Slopes* slopes) { *slopes = SlopesOf(self); }

// Calls another hooked function, which must not widen the camera a second time.
BOOL METHOD IsInViewBody(Camera* self, float x, float z, float radius) {
    Slopes slopes;
    GetSlopes(self, &slopes);
    // The distance from the side plane to the circle's middle, positive outside; Abs lets one
    // plane serve for both sides. With a slope of 1, x = 30 and z = 10 give 20 / 1.41, about 14.1,
    // so a radius of 15 is in view and one of 14 is not.
    const float beyondSide = (Abs(x) - z * slopes.x) / Sqrt(1 + slopes.x * slopes.x);
    return beyondSide < radius && z - radius < self->farDistance;
}

void METHOD ToScreenBody(Portal* self, float x, float y, float z, POINT* point) {
    (void)self;
    const Slopes slopes = SlopesOf(&camera);
    point->x = (1 + x / (z * slopes.x)) * (kViewWidth / 2);
    // Screen rows count downwards, hence the minus. Depth must not be 0, and TestDoorwayBody
    // rejects near corners before it calls this.
    point->y = (1 - y / (z * slopes.y)) * (kViewHeight / 2);
}

bool METHOD TestDoorwayBody(Portal* self, const View* view, int second, int third, int fourth, int fifth,
                            int sixth) {
    // Shows that the arguments arrive unchanged and in order through the entry; DoorwayIsVisible
    // passes these numbers.
    CHECK(second == 2 && third == 3 && fourth == 4 && fifth == 5 && sixth == 6);
    // Starts inside out, so that the first corner sets all four edges. A portal without corners
    // stays that way and counts as not visible.
    RECT box = {kViewWidth, kViewHeight, -1, -1};
    for (int index = 0; index < self->cornerCount; ++index) {
        const Vector corner = self->corners[index];
        if (corner.z < kNearDistance) {
            // One corner that is too near rejects the whole doorway and leaves onScreen as it was.
            return false;
        }
        POINT point;
        ToScreen(self, corner.x, corner.y, corner.z, &point);
        box = (RECT){min(box.left, point.x), min(box.top, point.y), max(box.right, point.x),
                     max(box.bottom, point.y)};
    }
    // The edges are inclusive, so a view 640 wide from 0 ends at 639, and a box one pixel wide
    // still counts as visible.
    box = (RECT){max(box.left, view->left), max(box.top, view->top),
                 min(box.right, view->left + view->width - 1), min(box.bottom, view->top + view->height - 1)};
    self->onScreen = box;
    return box.left <= box.right && box.top <= box.bottom;
}

bool DoorwayIsVisible(Portal* portal, const View* view) { return TestDoorway(portal, view, 2, 3, 4, 5, 6); }
