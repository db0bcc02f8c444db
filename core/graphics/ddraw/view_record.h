// What Direct3D records about the game's 3D view, for Blt and Flip to go by. Guarded by graphicsLock.
#pragma once

#include <array>

namespace vantral {

// The view's band in the game's picture, as fractions of its height.
inline float viewTopFraction = 0;
inline float viewHeightFraction = 0.75F;

void NoteSceneryDraw(const std::array<float, 3>& cameraPosition);

// Ends a frame. Logs where the camera was when a mission's scenery vanishes, and when it comes back.
void ReportMissingScenery(bool missionScreenShown);

}  // namespace vantral
