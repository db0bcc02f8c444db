// Showing the primary surface: after a flip, after a direct write, or once more as it is.
#pragma once

namespace vantral {

// Shows a direct write that had to wait. Called while the game idles in its message loop.
void PresentPendingPrimary();

// Shows the last flipped picture with the menus' current additions, while the game itself draws nothing.
void PresentFrontAgain();

}  // namespace vantral
