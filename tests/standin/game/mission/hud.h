// The mission's 2D parts: the panel below the view, and the message list.
#pragma once

#include <ddraw.h>

#include "tests/standin/game/mission/vector.h"

void HudStart(void);
void HudEnd(void);
void DrawHud(IDirectDrawSurface* target, Vector player);

// To another row of the screen.
void MoveMessage(int top);
