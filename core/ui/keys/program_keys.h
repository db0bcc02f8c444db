// The keys of Vantral's own three actions, kept in the [Keyboard] section.
#pragma once

#include <array>

namespace vantral {

constexpr const char* kKeyboardSection = "Keyboard";

enum class KeyPreset { kClassic, kModern, kCustom };

enum class ProgramAction { kGoCodeMenu, kNextWeapon, kPreviousWeapon };

// In the order of ProgramAction. Each is a virtual key, a mouse button's or a wheel direction's code, or 0.
using ProgramKeys = std::array<int, 3>;

void LoadProgramKeys();

const ProgramKeys& CurrentProgramKeys();
int ProgramKey(ProgramAction action);
ProgramKeys ProgramKeyDefaults(KeyPreset preset);

// Both write the settings file.
void SetProgramKey(ProgramAction action, int key);
void SetProgramKeys(const ProgramKeys& keys);

}  // namespace vantral
