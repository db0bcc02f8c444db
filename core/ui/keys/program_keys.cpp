/*
 * Keeps the key codes of three actions in one array in memory and writes changes through to the
 * settings file. Loading fills the array from that file; from then on readers are served from
 * memory, and both setters go through one helper, so memory and file change together. Until the
 * load, every key reads as 0.
 */
#include "core/ui/keys/program_keys.h"

#include <string>

#include "core/platform/ini.h"
#include "core/platform/log.h"
#include "core/platform/settings.h"
#include "core/win32/gamewindow/listeners.h"
#include "core/win32/sdl/virtual_keys.h"

namespace vantral {
namespace {

// In the order of ProgramAction, whose value is the index here and in modernKeys, so a new action
// needs an entry in each.
constexpr const char* keyNames[] = {"GoCodeMenu", "NextWeapon", "PreviousWeapon"};
constexpr ProgramKeys modernKeys = {kVkSpace, kWheelUpKey, kWheelDownKey};

ProgramKeys programKeys;

void StoreProgramKey(size_t index, int key) {
    programKeys[index] = key;
    IniWriteString(SettingsFile(), kKeyboardSection, keyNames[index], std::to_string(key));
    LogPrintf("controllers: %s key %d", keyNames[index], key);
}

}  // namespace

void LoadProgramKeys() {
    for (size_t index = 0; index < programKeys.size(); ++index) {
        programKeys[index] = IniReadInt(SettingsFile(), kKeyboardSection, keyNames[index], modernKeys[index]);
    }
}

const ProgramKeys& CurrentProgramKeys() { return programKeys; }

int ProgramKey(ProgramAction action) { return programKeys[static_cast<size_t>(action)]; }

ProgramKeys ProgramKeyDefaults(KeyPreset preset) {
    // The value-initialised array is all zeros, so kClassic and kCustom both give 0 for each
    // action.
    return preset == KeyPreset::kModern ? modernKeys : ProgramKeys{};
}

void SetProgramKey(ProgramAction action, int key) { StoreProgramKey(static_cast<size_t>(action), key); }

void SetProgramKeys(const ProgramKeys& keys) {
    for (size_t index = 0; index < keys.size(); ++index) {
        StoreProgramKey(index, keys[index]);
    }
}

}  // namespace vantral
