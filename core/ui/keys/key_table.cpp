/*
 * Derives the MODERN table from the game's defaults by a fixed sequence of edits, compares tables,
 * and converts them to and from text. An edit either gives a key an action or takes an action off
 * every key, so the order of the steps decides the result. IsOlderModern replays the first steps
 * to recognise tables of the earlier versions. The functions work on the tables passed in and
 * share no changing state.
 */
#include "core/ui/keys/key_table.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>

#include "common/text.h"

namespace vantral {
namespace {

using enum Action;

// A name's position below is its key code less 128: Esc is 128, and Space, at index 20, is 148.
// Inserting or reordering names would shift the codes of those after them.
constexpr int kFirstNamedKey = 128;
// clang-format off
constexpr const char* keyNames[] = {
    "Esc", "Shift", "Ctrl", "Alt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Backspace", "Tab", "Enter", "Pause", "Space", "Page Up", "Page Down", "End", "Home",
    "Left Arrow", "Up Arrow", "Right Arrow", "Down Arrow", "Insert", "Delete",
    "Keypad 0", "Keypad 1", "Keypad 2", "Keypad 3", "Keypad 4", "Keypad 5", "Keypad 6", "Keypad 7",
    "Keypad 8", "Keypad 9", "Keypad *", "Keypad +", "Keypad -", "Keypad .", "Keypad /",
    "Num Lock", "Scroll Lock", "Caps Lock",
    "Semicolon", "Equals", "Comma", "Minus", "Period", "Slash", "Tilde",
    "Left Bracket", "Backslash", "Right Bracket", "Quote",
    "the left mouse button", "the right mouse button", "the middle mouse button",
};
// clang-format on

consteval int Key(std::string_view name) {
    int index = 0;
    // This runs only during compilation. A misspelt name would read past the end of keyNames,
    // which a constant expression does not allow, so it fails the build instead of binding a wrong
    // key.
    while (name != keyNames[index]) {
        ++index;
    }
    return kFirstNamedKey + index;
}

struct KeyPair {
    int code;
    Action action;
};

// Replaces what the key did but leaves the action on its other keys. To move an action, Unbind has
// to come first; afterwards it would clear the new key too.
void Bind(KeyTable& table, std::initializer_list<KeyPair> pairs) {
    for (const KeyPair& pair : pairs) {
        table[pair.code] = pair.action;
    }
}

void Unbind(KeyTable& table, std::initializer_list<Action> actions) {
    for (const Action action : actions) {
        std::ranges::replace(table, action, kNone);
    }
}

// What the second version of MODERN added. It freed the space bar for the GOCODE MENU.
void MoveOrdersToLetters(KeyTable& table) {
    // kStatusReport is not bound again below, so it has no key after this step.
    Unbind(table, {kShuffle, kMapFullscreen, kNightVision, kRoeMode, kRoeSpeed, kStatusReport});
    Bind(table, {
                    {Key("Space"), kNone},
                    {Key("Alt"), kShuffle},
                    {'F', kRoeMode},
                    {'G', kRoeSpeed},
                    {'M', kMapFullscreen},
                    {'N', kNightVision},
                });
}

}  // namespace

std::string GameKeyName(int code) {
    if (code >= kFirstNamedKey && code < kFirstNamedKey + std::ssize(keyNames)) {
        return keyNames[code - kFirstNamedKey];
    }
    const bool isCharacter = (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z');
    // Code 87 gives "W", and a code without a name, such as 200, gives "key 200".
    return FormatToString(isCharacter ? "%c" : "key %d", code);
}

// IsOlderModern rebuilds the first version from these pairs, so changing them would stop it from
// recognising tables saved with that version. The same holds for MoveOrdersToLetters and the
// second version; newer bindings belong in ApplyModernKeys.
void SetModernKeyPairs(KeyTable& table) {
    Bind(table, {
                    {'W', kMoveForward},
                    {'S', kMoveBackward},
                    {'A', kSidestepLeft},
                    {'D', kSidestepRight},
                    {Key("Ctrl"), kCrouch},
                    {Key("Shift"), kRun},
                    {'E', kManipulate},
                    {'R', kChangeMagazine},
                    {Key("the right mouse button"), kSniperMode},
                    {Key("F5"), kGoCodeAlpha},
                    {Key("F6"), kGoCodeBravo},
                    {Key("F7"), kGoCodeCharlie},
                    {Key("F8"), kGoCodeDelta},
                    {'T', kStatusReport},
                    {Key("F4"), kAutoAim},
                    {'X', kShuffle},
                });
}

void ApplyModernKeys(KeyTable& table) {
    SetModernKeyPairs(table);
    MoveOrdersToLetters(table);
    // F5 to F8 got the go codes from the pairs and lose them here, so they end with no action
    // rather than with their defaults. X has already lost kShuffle and takes kRateOfFire below.
    Unbind(table, {kGoCodeAlpha, kGoCodeBravo, kGoCodeCharlie, kGoCodeDelta, kCenterView, kExpandCinema,
                   kShrinkCinema, kPreviousTeam, kNextTeam, kWatchNextMember, kRateOfFire, kMapZoomIn,
                   kMapZoomOut, kTeamHold});
    Bind(table, {
                    {Key("Comma"), kPreviousTeam},
                    {'H', kTeamHold},
                    {Key("Period"), kNextTeam},
                    {Key("Slash"), kWatchNextMember},
                    {'X', kRateOfFire},
                });
}

void FilterKeyActions(KeyTable& table) {
    std::ranges::replace_if(
        table, [](Action action) { return action != kNone && !IsListedAction(action); }, kNone);
}

// The tables are taken by value, so filtering leaves the caller's alone. A difference that lies
// only in actions outside the groups, such as 48, is ignored.
bool HaveSameKeys(KeyTable first, KeyTable second) {
    FilterKeyActions(first);
    FilterKeyActions(second);
    return first == second;
}

bool IsOlderModern(const KeyTable& table, const KeyTable& classic) {
    KeyTable firstVersion = classic;
    SetModernKeyPairs(firstVersion);
    KeyTable secondVersion = firstVersion;
    MoveOrdersToLetters(secondVersion);
    return HaveSameKeys(table, firstVersion) || HaveSameKeys(table, secondVersion);
}

std::string FormatKeyTable(const KeyTable& table) {
    std::string text;
    for (const Action action : table) {
        // Two digits are enough because the highest named action is 211; kRun, which is 12,
        // becomes "0c". A whole table makes 512 characters.
        text += FormatToString("%02x", static_cast<uint8_t>(action));
    }
    return text;
}

std::optional<KeyTable> ParseKeyTable(std::string_view text) {
    constexpr size_t kDigits = 2;
    KeyTable table{};
    if (text.size() != table.size() * kDigits) {
        return std::nullopt;
    }
    for (size_t code = 0; code < table.size(); ++code) {
        const std::string_view digits = text.substr(code * kDigits, kDigits);
        uint8_t id = 0;
        // from_chars stops at the first character that is no hexadecimal digit, so a single "1g"
        // rejects the whole table. An entry of "33" is action 51 and is kept, while "34" is 52 and
        // becomes kNone.
        if (std::from_chars(digits.begin(), digits.end(), id, 16).ptr != digits.end()) {
            return std::nullopt;
        }
        table[code] = IsGameAction(Action{id}) ? Action{id} : kNone;
    }
    return table;
}

}  // namespace vantral
