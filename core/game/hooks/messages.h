// Hooks that tell the renderer what the game is drawing, and two call redirects that go in with them:
// the level of detail and the search for a file's extension.
#pragma once

namespace vantral {

// The object of the game's routine at messageListFn, while that runs. The renderer knows it as the sky.
inline void* messageListObject = nullptr;

// True while the game draws the entries of its message list.
inline bool messageDrawActive = false;

void InstallMessageHooks();

}  // namespace vantral
