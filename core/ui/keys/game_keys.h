// Pressing the game's actions directly. The game's two functions that turn a key into an action are
// replaced, and a key code that no keyboard has stands for whichever action is wanted. Game thread only.
#pragma once

#include <cstdint>

#include "core/platform/windows_abi.h"
#include "core/ui/keys/key_table.h"

namespace vantral {

void InstallGameKeyHooks();
bool KeyHooksInstalled();

// They count the presses of each action, so that the game sees one press and one release however many keys
// and buttons hold it. The result is the action that changes, or none.
Action GAME_METHOD GameKeyDownHook(GameKeyMap* keyMap, uint32_t keyCode);
Action GAME_METHOD GameKeyUpHook(GameKeyMap* keyMap, uint32_t keyCode);

// Goes through the game's own input dispatch. Only the game's own actions have an effect.
void PressGameKey(Action action, bool down);

// Presses the action now and releases it a moment later, so that the game sees it held for a frame or two.
void TapGameKey(Action action, uint32_t now);
void ReleaseDueActions(uint32_t now);
void ReleaseTappedActions();

// The game has an action for each of its four weapon slots, but none for the next or the previous one.
enum class WeaponStep { kNext, kPrevious };
void CycleWeapon(WeaponStep step, uint32_t now);

// The map and the weapon slot are followed by watching the actions, from the start of each mission.
bool GameMapShown();
void ResetMissionKeys();

}  // namespace vantral
