// What stands in the mission: a walled yard, a hall behind a doorway, and a town in the haze.
#pragma once

#include <stdbool.h>

#include "tests/standin/game/mission/vector.h"

// Sets the distances at which figures lose their detail, from both of the places where the game does.
void WorldStart(void);

bool CanStandAt(Vector position);

// What the game's own culling let through.
typedef struct {
    int props;
    bool chimney;  // It stands beyond the game's own draw distance.
    bool detailedFigure;
    bool hall;
    RECT doorway;
} Drawn;

Drawn DrawWorld(void);
