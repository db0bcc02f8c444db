// Widens the game's camera for a wide window and lengthens its draw distance. The game's own values are
// changed only while it projects or clips, so that aiming and zooming never see them.
#pragma once

namespace vantral {

// With the doorway test. False when the projection is not recognised, and then nothing is hooked.
bool InstallCameraHooks();

}  // namespace vantral
