// The mission's 2D parts: the panel below the view, the reticle and the message list.
#pragma once

#include <ddraw.h>

#include "tests/standin/game/mission/vector.h"

static const COLORREF kPanelColour = RGB(24, 32, 48);
static const COLORREF kMessageColour = RGB(16, 64, 96);

void HudStart(void);
void HudEnd(void);
void DrawHud(IDirectDrawSurface* target, Vector player);
