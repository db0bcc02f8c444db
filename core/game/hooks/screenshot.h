// The game's screenshot routine would read its own surface, which has a hole where the 3D view is.
#pragma once

namespace vantral {

// Makes it ask the renderer for the next frame as the player sees it.
void HookScreenshotRoutine();

}  // namespace vantral
