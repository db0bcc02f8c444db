// The keyboard presets: CLASSIC is the game's own table, MODERN is derived from it, and CUSTOM is one that
// the player made. They are applied when the game builds its key map. Game thread only.
#pragma once

#include <optional>
#include <vector>

#include "core/ui/keys/key_table.h"
#include "core/ui/keys/program_keys.h"

namespace vantral {

// What the game's next build of its key map becomes. Every build sets it back to MODERN.
inline KeyPreset keyPresetRequest = KeyPreset::kModern;

void InstallKeyPresetHook();

// Takes note of the game's key map when the game loaded it instead of building it, and brings an earlier
// version of MODERN up to date unless the player is just editing the keys.
void UpgradeModernKeys(GameKeyMap& keyMap, bool beingEdited);

// Until the game's key map is known, these answer nothing or false.
bool HasGameKeyMap();
std::optional<KeyPreset> CurrentKeyPreset();
bool IsOlderModernKeyMap();
Action ActionOfKey(uint8_t code);
std::vector<int> KeysForAction(Action action);
bool IsActionBound(Action action);
// Of several keys, the one that is typical of the preset.
std::optional<int> KeyForAction(Action action);

bool HasCustomKeys();
ProgramKeys ReadCustomExtraKeys();
// Keeps the current keys as CUSTOM when they are neither CLASSIC nor MODERN.
void SaveCustomKeys();
void ClearCustomKeys();

}  // namespace vantral
