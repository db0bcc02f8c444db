// The camera and the doorway test, with the game's layouts, prologues and addresses.
#pragma once

#include <stdbool.h>
#include <stddef.h>

#include "tests/standin/game/mission/vector.h"
#include "tests/standin/lib/profile.h"

enum { kViewWidth = 640, kViewHeight = 360 };
static const RECT kWholeView = {0, 0, kViewWidth - 1, kViewHeight - 1};

typedef struct {
    union {
        struct {
            Vector position, right, up, ahead;
            D3DMATRIX view, projection;
            float projectedFieldOfView;  // What the last projection found in fieldOfView.
        };
        char room[0x1818];
    };
    float farDistance;
    float fieldOfView;  // Horizontal, in radians.
    float aspect;
} Camera;
extern Camera camera;

void PlaceCamera(Vector position, float yaw, float pitch);
Vector ToCamera(Vector point);

// Each works the projection out. The core widens only the first.
bool METHOD ProjectMainView(Camera* camera, float aspect);
bool METHOD SetAspect(Camera* camera, float aspect);

// The tangents of half the view's width and height.
typedef struct {
    float x, y;
} Slopes;
void METHOD GetSlopes(Camera* camera, Slopes* slopes);

// Whether anything of a sphere, given in the camera's space, lies between the view's sides and its far end.
BOOL METHOD IsInView(Camera* camera, float x, float z, float radius);

typedef struct {
    int unused[2];
    int left, top, width, height;
} View;

typedef struct {
    char unused[48];
    int cornerCount;
    Vector corners[4];  // In the camera's space.
    char unused100[412];
    RECT onScreen;  // Inclusive.
} Portal;
_Static_assert(offsetof(Portal, corners) == 52 && offsetof(Portal, onScreen) == 512, "the game's layout");

// Like the game, it loses sight of a doorway that is partly behind the camera.
bool DoorwayIsVisible(Portal* portal, const View* view);
