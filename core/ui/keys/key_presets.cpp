/*
 * Decides which action table the game ends up with and tells which preset the current one matches.
 * HookBuildKeyMap lets the game fill its table and then lays the requested preset over it; when
 * the game loads a table instead, UpgradeModernKeys catches it at the first key press. Both record
 * gameKeyMap, on which the queries depend. CurrentKeyPreset remembers nothing: it rebuilds the
 * CLASSIC and MODERN tables and compares them, along with the program keys, to what is in use.
 */
#include "core/ui/keys/key_presets.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "common/text.h"
#include "core/game/current_game.h"
#include "core/game/hooks/patch.h"
#include "core/platform/ini.h"
#include "core/platform/log.h"
#include "core/platform/settings.h"

namespace vantral {
namespace {

constexpr const char* kCustomKeysKey = "CustomKeys";
constexpr const char* kCustomProgramKeysKey = "CustomVantralKeys";
constexpr const char* kObsoleteCustomKey = "CustomGoCodeMenu";

constexpr uint8_t buildKeyMapPrologue[] = {0x8B, 0xD1, 0x57, 0xB9, 0x00, 0x01, 0x00, 0x00};

using BuildKeyMapFunction = uint32_t(GAME_METHOD*)(GameKeyMap* keyMap);

BuildKeyMapFunction gameBuildKeyMap = nullptr;
GameKeyMap* gameKeyMap = nullptr;

// Read from the settings once, at the first call. It is returned by reference so that
// SaveCustomKeys and ClearCustomKeys can replace the cached table, which would otherwise stay
// outdated until the next start.
std::optional<KeyTable>& CustomKeys() {
    static std::optional<KeyTable> table =
        ParseKeyTable(IniReadString(SettingsFile(), kKeyboardSection, kCustomKeysKey));
    return table;
}

// Only the game knows its defaults, so its builder is run on a copy of its key map.
std::optional<KeyTable> ClassicKeyMap() {
    if (gameKeyMap == nullptr || gameBuildKeyMap == nullptr) {
        return std::nullopt;
    }
    // The game's object may be longer than the part that we know.
    struct {
        GameKeyMap keyMap;
        std::array<uint8_t, 4096 - sizeof(GameKeyMap)> rest;
    } scratch{*gameKeyMap, {}};
    // Entries that the builder leaves alone would otherwise pass the player's current keys off as
    // defaults. The call goes to gameBuildKeyMap and not through the hook, which would take the
    // scratch object for the real map and use up keyPresetRequest.
    scratch.keyMap.actions = {};
    gameBuildKeyMap(&scratch.keyMap);
    return scratch.keyMap.actions;
}

uint32_t GAME_METHOD HookBuildKeyMap(GameKeyMap* keyMap) {
    gameKeyMap = keyMap;
    const uint32_t result = gameBuildKeyMap(keyMap);
    const KeyPreset preset = std::exchange(keyPresetRequest, KeyPreset::kModern);
    if (preset == KeyPreset::kClassic) {
        LogPrintf("keys: CLASSIC");
        return result;
    }
    // CUSTOM starts from MODERN too, so that value_or falls back on it when no valid custom table
    // is stored.
    ApplyModernKeys(keyMap->actions);
    if (preset == KeyPreset::kCustom) {
        keyMap->actions = CustomKeys().value_or(keyMap->actions);
        LogPrintf("keys: CUSTOM");
    }
    return result;
}

}  // namespace

void InstallKeyPresetHook() {
    gameBuildKeyMap = HookFunction(currentGameProfile->buildKeyMapFn, buildKeyMapPrologue, HookBuildKeyMap);
}

void UpgradeModernKeys(GameKeyMap& keyMap, bool beingEdited) {
    if (gameKeyMap != nullptr) {
        return;
    }
    // Set before the check below, which reads the table through this pointer. It also makes this a
    // one-time step: a map first seen while being edited is not upgraded by a later call.
    gameKeyMap = &keyMap;
    if (!beingEdited && IsOlderModernKeyMap()) {
        ApplyModernKeys(keyMap.actions);
        // The program keys are part of a preset; with different ones, CurrentKeyPreset would
        // answer CUSTOM despite the new table.
        SetProgramKeys(ProgramKeyDefaults(KeyPreset::kModern));
        LogPrintf("keys: an older MODERN brought to the current MODERN");
    }
}

bool HasGameKeyMap() { return gameKeyMap != nullptr; }

std::optional<KeyPreset> CurrentKeyPreset() {
    const std::optional<KeyTable> classic = ClassicKeyMap();
    if (!classic) {
        return std::nullopt;
    }
    const auto isCurrent = [](const KeyTable& table, KeyPreset preset) {
        return CurrentProgramKeys() == ProgramKeyDefaults(preset) && HaveSameKeys(gameKeyMap->actions, table);
    };
    if (isCurrent(*classic, KeyPreset::kClassic)) {
        return KeyPreset::kClassic;
    }
    KeyTable modern = *classic;
    ApplyModernKeys(modern);
    return isCurrent(modern, KeyPreset::kModern) ? KeyPreset::kModern : KeyPreset::kCustom;
}

bool IsOlderModernKeyMap() {
    const std::optional<KeyTable> classic = ClassicKeyMap();
    return classic && IsOlderModern(gameKeyMap->actions, *classic);
}

Action ActionOfKey(uint8_t code) { return HasGameKeyMap() ? gameKeyMap->actions[code] : Action::kNone; }

// The keys come in ascending order of code. For kNone these are the unbound keys.
std::vector<int> KeysForAction(Action action) {
    std::vector<int> keys;
    for (int code = 0; HasGameKeyMap() && code < std::ssize(gameKeyMap->actions); ++code) {
        if (gameKeyMap->actions[code] == action) {
            keys.push_back(code);
        }
    }
    return keys;
}

bool IsActionBound(Action action) { return !KeysForAction(action).empty(); }

std::optional<int> KeyForAction(Action action) {
    const std::vector<int> keys = KeysForAction(action);
    if (keys.empty()) {
        return std::nullopt;
    }
    if (const std::optional<KeyTable> classic = ClassicKeyMap()) {
        const bool wantClassicKey = CurrentKeyPreset() == KeyPreset::kClassic;
        for (const int key : keys) {
            // CLASSIC picks the first key that the default table gives this action, the other
            // presets the first that it does not. If the defaults had Up Arrow for kMoveForward
            // and W were added, CLASSIC would answer Up Arrow and MODERN W. When no key fits, the
            // lowest code is used.
            if (((*classic)[key] == action) == wantClassicKey) {
                return key;
            }
        }
    }
    return keys.front();
}

bool HasCustomKeys() { return CustomKeys().has_value(); }

ProgramKeys ReadCustomExtraKeys() {
    const std::string text = IniReadString(SettingsFile(), kKeyboardSection, kCustomProgramKeysKey);
    const std::vector<std::string_view> fields = Split(text, ",");
    ProgramKeys keys{};
    // Surplus fields are ignored and missing ones stay 0, so "70,71" gives 70, 71 and then 0.
    for (size_t index = 0; index < std::min(keys.size(), fields.size()); ++index) {
        keys[index] = std::strtol(std::string(fields[index]).c_str(), nullptr, 10);
    }
    return keys;
}

void SaveCustomKeys() {
    // This also returns when the preset is unknown, because an empty optional differs from
    // kCustom. Past this point gameKeyMap is therefore set.
    if (CurrentKeyPreset() != KeyPreset::kCustom) {
        return;
    }
    const std::string table = FormatKeyTable(gameKeyMap->actions);
    const ProgramKeys& keys = CurrentProgramKeys();
    IniWriteTogether(SettingsFile(), [&] {
        IniWriteString(SettingsFile(), kKeyboardSection, kCustomKeysKey, table);
        IniWriteString(SettingsFile(), kKeyboardSection, kCustomProgramKeysKey,
                       FormatToString("%d,%d,%d", keys[0], keys[1], keys[2]));
    });
    CustomKeys() = ParseKeyTable(table);
    LogPrintf("keys: CUSTOM keys kept");
}

// Forgets only the stored preset; the table that the game is using stays as it is.
void ClearCustomKeys() {
    for (const char* key : {kCustomKeysKey, kObsoleteCustomKey, kCustomProgramKeysKey}) {
        IniWriteString(SettingsFile(), kKeyboardSection, key, std::nullopt);
    }
    CustomKeys().reset();
    LogPrintf("keys: CUSTOM preset cleared");
}

}  // namespace vantral
