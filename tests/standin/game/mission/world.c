/*
 * Describes the mission's scenery as tables of axis-aligned boxes, decides where one can stand
 * among them, and draws what the camera can see. DrawWorld puts down the ground and its shadows
 * first, then the boxes in the open by depth, and last the hall, through whatever part of its
 * doorway is on screen. The shared camera must be placed beforehand. WorldStart fills the
 * distances by which DrawWorld picks the detailed or the plain figure, so it runs before the first
 * draw.
 */
#include "tests/standin/game/mission/world.h"

#include "tests/standin/game/mission/camera.h"
#include "tests/standin/game/mission/renderer.h"
#include "tests/standin/lib/guest.h"

// The low corner comes first, then the high one. Sizes are found as high minus low, so no pair may
// be swapped.
#define BOX(west, bottom, south, east, top, north, texture, tile) \
    { {{west}, {bottom}, {south}}, {{east}, {top}, {north}}, texture, tile }

// These repeat measurements from the tables, such as the gap in the front wall from x -110 to 110
// and up to 260. Change both together.
enum { kDoorHalfWidth = 110, kDoorHeight = 260, kDoorNorth = 900, kHallHalfWidth = 560, kHallEnd = 1760 };

static const Box ground = BOX(-1500, -10, -1100, 1500, 0, 1900, kPaving, 200);

// The west wall must stay first, as DrawGround casts its shadow by index. Trim and windows end at
// z 859, a centimetre short of the wall's face at 860.
static const Box buildings[] = {
    BOX(-1540, 0, -1100, -1500, 260, 1900, kBrick, 140), BOX(1500, 0, -1100, 1540, 260, 1900, kBrick, 140),
    BOX(-1540, 0, -1140, 1540, 260, -1100, kBrick, 140), BOX(-1540, 0, 1900, 1540, 260, 1940, kBrick, 140),
    BOX(-600, 0, 860, -110, 440, 900, kBrick, 140),      BOX(110, 0, 860, 600, 440, 900, kBrick, 140),
    BOX(-110, 260, 860, 110, 440, 900, kBrick, 140),     BOX(-600, 0, 900, -570, 440, 1800, kBrick, 140),
    BOX(570, 0, 900, 600, 440, 1800, kBrick, 140),       BOX(-570, 0, 1770, 570, 440, 1800, kBrick, 140),
    BOX(-640, 440, 820, 640, 480, 1840, kPlaster, 300),  BOX(-150, 0, 830, -108, 258, 859, kPlaster, 300),
    BOX(108, 0, 830, 150, 258, 859, kPlaster, 300),      BOX(-175, 258, 815, 175, 305, 859, kPlaster, 300),
    BOX(-450, 170, 852, -310, 350, 859, kWindow, 0),     BOX(310, 170, 852, 450, 350, 859, kWindow, 0),
};

static const Box props[] = {
    BOX(-470, 0, 330, -350, 120, 450, kCrate, 0),
    BOX(-600, 0, 380, -480, 120, 500, kCrate, 0),
    BOX(-530, 120, 365, -430, 220, 465, kCrate, 0),
    BOX(230, 0, 60, 330, 100, 160, kCrate, 0),
    BOX(470, 0, 560, 630, 160, 720, kCrate, 0),
    BOX(-900, 0, -700, -760, 140, -560, kCrate, 0),
    // A 16:9 view from the start just misses these two.
    BOX(-760, 0, 250, -730, 240, 280, kStripes, 80),
    BOX(730, 0, 250, 760, 240, 280, kStripes, 80),
};

static const Box town[] = {
    BOX(-3600, 0, 3600, -2400, 1200, 4500, kFacade, 300),
    BOX(-2400, 0, 4500, -1500, 1800, 5100, kFacade, 300),
    BOX(2400, 0, 3600, 3600, 900, 4500, kFacade, 300),
    BOX(3600, 0, 600, 4500, 1500, 2100, kFacade, 300),
    BOX(-4500, 0, -900, -3600, 1200, 1500, kFacade, 300),
    BOX(-1200, 0, -4800, 900, 1500, -3900, kFacade, 300),
};

static const Box chimney = BOX(3700, 0, 8000, 4100, 3200, 8400, kStripes, 900);

static const Box hall[] = {
    BOX(-560, -8, 900, 560, 1, 1760, kTiles, 160),     BOX(-560, 400, 900, 560, 410, 1760, kPlaster, 300),
    BOX(-569, 0, 900, -560, 400, 1760, kPlaster, 300), BOX(560, 0, 900, 569, 400, 1760, kPlaster, 300),
    BOX(-560, 0, 1760, 560, 400, 1769, kPlaster, 300), BOX(-90, 110, 1750, 90, 290, 1760, kTarget, 0),
    BOX(-300, 0, 1450, -200, 100, 1550, kCrate, 0),    BOX(130, 0, 1560, 250, 120, 1680, kCrate, 0),
};

static const Box figure[] = {
    BOX(-1000, 0, 1300, -982, 85, 1320, kCrate, 200),  BOX(-974, 0, 1300, -956, 85, 1320, kCrate, 200),
    BOX(-1004, 85, 1298, -952, 150, 1322, kTarget, 0), BOX(-1018, 80, 1303, -1006, 148, 1317, kCrate, 200),
    BOX(-950, 80, 1303, -938, 148, 1317, kCrate, 200), BOX(-990, 153, 1299, -966, 180, 1321, kPlaster, 100),
};
static const Box plainFigure = BOX(-1004, 0, 1298, -952, 180, 1322, kCrate, 200);

// The padding puts the distances at offsets 0x8C and 0x90, so it must keep its size.
typedef struct {
    char unused[0x8C];
    float switchDistances[2];
} Detail;

AT_PROFILE(lodObject) Detail characterDetail;

// Level 1 gives 750 and 1500, level 2 gives 1500 and 3000.
AT_PROFILE(lodFn) int METHOD SetDetailLevel(Detail* self, int level) {
    self->switchDistances[0] = 750 * level;
    self->switchDistances[1] = 1500 * level;
    return level;
}

// At entry 4(%esp) is the argument, above the return address. The stub pushes it again for
// SetDetailLevel, and ret $4 then drops the caller's copy.
CALL_AT_PROFILE(lodCallSiteA, SetDetailAtStart, "push 4(%esp)", SetDetailLevel, "ret $4");
CALL_AT_PROFILE(lodCallSiteB, SetDetailFromOptions, "push 4(%esp)", SetDetailLevel, "ret $4");
int METHOD SetDetailAtStart(Detail* self, int level);
int METHOD SetDetailFromOptions(Detail* self, int level);

void WorldStart(void) {
    CHECK_EQ(SetDetailAtStart(&characterDetail, 1), 1);
    CHECK_EQ(SetDetailFromOptions(&characterDetail, 2), 2);

    // Only the characters' distances are the core's to lift.
    Detail sceneryDetail;
    SetDetailFromOptions(&sceneryDetail, 2);
    CHECK(sceneryDetail.switchDistances[0] == 1500);
}

// Widens each footprint by 30 on its four sides, edges excluded: a crate from x 230 to 330 blocks
// x 201 but not 200. A box whose bottom is not below the point is passed over, so a point at
// height 170 goes under the lintel at 260. The position must be above 0 to be stopped by boxes on
// the ground.
static bool HitsAny(Vector position, const Box* boxes, size_t count) {
    const float girth = 30;
    for (const Box* box = boxes; box < boxes + count; ++box) {
        if (box->low.y < position.y && position.x > box->low.x - girth && position.x < box->high.x + girth &&
            position.z > box->low.z - girth && position.z < box->high.z + girth) {
            return true;
        }
    }
    return false;
}

bool CanStandAt(Vector position) {
    return !HitsAny(position, buildings, COUNT_OF(buildings)) && !HitsAny(position, props, COUNT_OF(props));
}

// Tests a sphere round the box, with half the diagonal as radius, about 87 for a crate of 100 a
// side. The centre's height is not passed on, so it does not cull.
static bool DrawIfInView(const Box* box) {
    const Vector half = Times(Minus(box->high, box->low), 0.5F);
    const Vector centre = ToCamera(Plus(box->low, half));
    const bool inView = IsInView(&camera, centre.x, centre.z, Length(half));
    if (inView) {
        DrawBox(box);
    }
    return inView;
}

static int DrawThoseInView(const Box* boxes, size_t count) {
    int drawn = 0;
    for (const Box* box = boxes; box < boxes + count; ++box) {
        drawn += DrawIfInView(box);
    }
    return drawn;
}

// Everything else stands on the ground, which therefore needs no depth.
static void DrawGround(void) {
    DrawBox(&ground);
    SetState(D3DRENDERSTATE_ALPHABLENDENABLE, TRUE);
    DrawShadow(&(Box)BOX(-600, 0, 860, 600, 480, 1500, kBrick, 0));
    DrawShadow(&buildings[0]);
    DrawShadow(&plainFigure);
    for (const Box* prop = props; prop < props + COUNT_OF(props); ++prop) {
        // The stacked crate, with its bottom at 120, is left out.
        if (prop->low.y == 0) {
            DrawShadow(prop);
        }
    }
    SetState(D3DRENDERSTATE_ALPHABLENDENABLE, FALSE);
    // Depth comes on after the flat layers, for the boxes that must hide one another.
    UseDepth(true);
}

static bool FindOpeningToHall(RECT* opening) {
    const Vector eye = camera.position;
    // From inside, the doorway may be behind the eye, yet the hall fills the view.
    if (Abs(eye.x) < kHallHalfWidth && eye.z > kDoorNorth && eye.z < kHallEnd) {
        *opening = kWholeView;
        return true;
    }
    Portal doorway = {
        .cornerCount = 4,
        .corners = {ToCamera(At(-kDoorHalfWidth, 0, kDoorNorth)), ToCamera(At(kDoorHalfWidth, 0, kDoorNorth)),
                    ToCamera(At(kDoorHalfWidth, kDoorHeight, kDoorNorth)),
                    ToCamera(At(-kDoorHalfWidth, kDoorHeight, kDoorNorth))},
    };
    const bool visible = DoorwayIsVisible(&doorway, &(View){.width = kViewWidth, .height = kViewHeight});
    *opening = visible ? doorway.onScreen : (RECT){0};
    return visible;
}

Drawn DrawWorld(void) {
    Drawn drawn;
    SetState(D3DRENDERSTATE_FOGENABLE, TRUE);
    UseLighting(kSunlight);
    DrawGround();
    DrawThoseInView(buildings, COUNT_OF(buildings));
    drawn.props = DrawThoseInView(props, COUNT_OF(props));
    DrawThoseInView(town, COUNT_OF(town));
    drawn.chimney = DrawIfInView(&chimney);
    // In camera space the eye is the origin, so the length is the distance. At level 2 a figure
    // nearer than 1500 gets its six boxes, unless the distance was lifted.
    drawn.detailedFigure = Length(ToCamera(plainFigure.low)) < characterDetail.switchDistances[0];
    DrawThoseInView(drawn.detailedFigure ? figure : &plainFigure,
                    drawn.detailedFigure ? COUNT_OF(figure) : 1);

    // The hall comes last because the narrowed view and the lamplight stay set when this returns.
    drawn.hall = FindOpeningToHall(&drawn.doorway);
    if (drawn.hall) {
        LookThrough(drawn.doorway);
        UseLighting(kLamplight);
        DrawThoseInView(hall, COUNT_OF(hall));
    }
    return drawn;
}
