// The game's table of one action for each key, and the rules that make the keyboard presets from it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/ui/keys/actions.h"

namespace vantral {

// Indexed by the game's key codes. Digits and letters have their characters' codes, as virtual keys do;
// every other key and the mouse buttons have codes of the game's own, from 128 up.
using KeyTable = std::array<Action, 256>;

// The object on which the game's key functions run.
struct GameKeyMap {
    uint32_t header;
    KeyTable actions;
    std::array<int32_t, 53> pressCounts;  // Indexed by action.
};
static_assert(sizeof(GameKeyMap) == 310 * 4);

// How the training texts name a key: "W", "Keypad 0", "the left mouse button".
std::string GameKeyName(int code);

// MODERN is made from the game's own table, CLASSIC. Its first version was only the pairs.
void SetModernKeyPairs(KeyTable& table);
void ApplyModernKeys(KeyTable& table);

// Drops the actions that the player cannot remap.
void FilterKeyActions(KeyTable& table);
bool HaveSameKeys(KeyTable first, KeyTable second);

// Whether the table is one of the two earlier versions of MODERN.
bool IsOlderModern(const KeyTable& table, const KeyTable& classic);

// Two hexadecimal digits for each key. An entry that is none of the game's actions is read as no action.
std::string FormatKeyTable(const KeyTable& table);
std::optional<KeyTable> ParseKeyTable(std::string_view text);

}  // namespace vantral
