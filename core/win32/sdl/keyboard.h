// The keyboard as Windows shows it: set-1 scan codes by position, virtual keys by layout, English names.
#pragma once

#include <SDL3/SDL_keycode.h>
#include <SDL3/SDL_scancode.h>

#include <cstdint>
#include <optional>
#include <string>

namespace vantral {

struct ScanCode {
    uint8_t code = 0;       // 0 for a key that a PC keyboard lacks.
    bool extended = false;  // Sent with the E0 prefix.

    bool operator==(const ScanCode&) const = default;
};

ScanCode SdlScancodeToScan(SDL_Scancode scancode);

// The lParam of a first press or of a release.
uint32_t KeyParameter(ScanCode scan, bool down);

// 0 for a key that has none.
int SdlScancodeToVirtualKey(SDL_Scancode scancode, SDL_Keymod modifiers);

// The code alone, without the extended flag; 0 when no key gives the virtual key.
uint8_t PlatformVirtualKeyToScanCode(int virtualKey);

// In Windows-1252.
std::optional<std::string> PlatformGetKeyNameText(ScanCode scan);

// The printable Latin-1 character that the key types with these modifiers.
std::optional<uint8_t> CharacterOfKey(ScanCode scan, SDL_Keymod modifiers);

}  // namespace vantral
