// The sky as the game draws it: a tent with a painted gradient, and a flat layer of drifting clouds.
#pragma once

void DrawSky(void);
