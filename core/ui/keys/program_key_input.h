// What the keys of Vantral's own actions do in a mission.
#pragma once

#include <cstdint>

namespace vantral {

enum class KeyEvent { kDown, kRepeat, kUp };

// For every key, mouse button and wheel notch. True keeps it from the game.
bool ProgramKeyMessage(int key, KeyEvent event, uint32_t now);

}  // namespace vantral
