/*
 * Translates between SDL's scancodes, PC scan codes, virtual keys, key names and typed characters.
 * One table describes each key as a US keyboard has it, and the lookups search it by whichever
 * field they are given. For keys named by a single character, SDL is asked what the current layout
 * types there, and that legend is looked up in the table again to find the virtual key. Scan codes
 * thus stay with the position while virtual keys and names follow the layout. Nothing is cached,
 * so a change of layout shows in the next call.
 */
#include "core/win32/sdl/keyboard.h"

#include <SDL3/SDL_keyboard.h>

#include <algorithm>
#include <string_view>

#include "common/text.h"
#include "core/win32/sdl/messages.h"
#include "core/win32/sdl/virtual_keys.h"

namespace vantral {
namespace {

// A key of a US keyboard.
struct Key {
    SDL_Scancode scancode;
    ScanCode scan;
    int virtualKey;
    // Names of one character must be capitals, as VirtualKeyOf compares them with legends that
    // Latin1Capital has raised.
    std::string_view name;
    // The virtual key that a keypad key gives while Num Lock is off; 0 for keys that Num Lock does
    // not change.
    int withoutNumLock = 0;

    // The keys named by their character are those to which other layouts give other meanings.
    [[nodiscard]] bool FollowsLayout() const { return name.size() == 1; }
};

// Marks the codes sent with the E0 prefix, which alone separates pairs such as Enter and keypad
// Enter, both 0x1C.
constexpr bool kE0 = true;

// Where two keys share a code, the earlier one is found.
constexpr Key keyTable[] = {
    {SDL_SCANCODE_A, {0x1E}, 'A', "A"},
    {SDL_SCANCODE_B, {0x30}, 'B', "B"},
    {SDL_SCANCODE_C, {0x2E}, 'C', "C"},
    {SDL_SCANCODE_D, {0x20}, 'D', "D"},
    {SDL_SCANCODE_E, {0x12}, 'E', "E"},
    {SDL_SCANCODE_F, {0x21}, 'F', "F"},
    {SDL_SCANCODE_G, {0x22}, 'G', "G"},
    {SDL_SCANCODE_H, {0x23}, 'H', "H"},
    {SDL_SCANCODE_I, {0x17}, 'I', "I"},
    {SDL_SCANCODE_J, {0x24}, 'J', "J"},
    {SDL_SCANCODE_K, {0x25}, 'K', "K"},
    {SDL_SCANCODE_L, {0x26}, 'L', "L"},
    {SDL_SCANCODE_M, {0x32}, 'M', "M"},
    {SDL_SCANCODE_N, {0x31}, 'N', "N"},
    {SDL_SCANCODE_O, {0x18}, 'O', "O"},
    {SDL_SCANCODE_P, {0x19}, 'P', "P"},
    {SDL_SCANCODE_Q, {0x10}, 'Q', "Q"},
    {SDL_SCANCODE_R, {0x13}, 'R', "R"},
    {SDL_SCANCODE_S, {0x1F}, 'S', "S"},
    {SDL_SCANCODE_T, {0x14}, 'T', "T"},
    {SDL_SCANCODE_U, {0x16}, 'U', "U"},
    {SDL_SCANCODE_V, {0x2F}, 'V', "V"},
    {SDL_SCANCODE_W, {0x11}, 'W', "W"},
    {SDL_SCANCODE_X, {0x2D}, 'X', "X"},
    {SDL_SCANCODE_Y, {0x15}, 'Y', "Y"},
    {SDL_SCANCODE_Z, {0x2C}, 'Z', "Z"},
    {SDL_SCANCODE_1, {0x02}, '1', "1"},
    {SDL_SCANCODE_2, {0x03}, '2', "2"},
    {SDL_SCANCODE_3, {0x04}, '3', "3"},
    {SDL_SCANCODE_4, {0x05}, '4', "4"},
    {SDL_SCANCODE_5, {0x06}, '5', "5"},
    {SDL_SCANCODE_6, {0x07}, '6', "6"},
    {SDL_SCANCODE_7, {0x08}, '7', "7"},
    {SDL_SCANCODE_8, {0x09}, '8', "8"},
    {SDL_SCANCODE_9, {0x0A}, '9', "9"},
    {SDL_SCANCODE_0, {0x0B}, '0', "0"},
    {SDL_SCANCODE_RETURN, {0x1C}, kVkReturn, "Enter"},
    {SDL_SCANCODE_ESCAPE, {0x01}, kVkEscape, "Esc"},
    {SDL_SCANCODE_BACKSPACE, {0x0E}, kVkBack, "Backspace"},
    {SDL_SCANCODE_TAB, {0x0F}, kVkTab, "Tab"},
    {SDL_SCANCODE_SPACE, {0x39}, kVkSpace, "Space"},
    {SDL_SCANCODE_MINUS, {0x0C}, kVkMinus, "-"},
    {SDL_SCANCODE_EQUALS, {0x0D}, kVkEquals, "="},
    {SDL_SCANCODE_LEFTBRACKET, {0x1A}, kVkLeftBracket, "["},
    {SDL_SCANCODE_RIGHTBRACKET, {0x1B}, kVkRightBracket, "]"},
    {SDL_SCANCODE_BACKSLASH, {0x2B}, kVkBackslash, "\\"},
    {SDL_SCANCODE_NONUSHASH, {0x2B}, kVkBackslash, "\\"},
    {SDL_SCANCODE_SEMICOLON, {0x27}, kVkSemicolon, ";"},
    {SDL_SCANCODE_APOSTROPHE, {0x28}, kVkApostrophe, "'"},
    {SDL_SCANCODE_GRAVE, {0x29}, kVkGrave, "`"},
    {SDL_SCANCODE_COMMA, {0x33}, kVkComma, ","},
    {SDL_SCANCODE_PERIOD, {0x34}, kVkPeriod, "."},
    {SDL_SCANCODE_SLASH, {0x35}, kVkSlash, "/"},
    {SDL_SCANCODE_CAPSLOCK, {0x3A}, kVkCapital, "Caps Lock"},
    {SDL_SCANCODE_F1, {0x3B}, kVkF1, "F1"},
    {SDL_SCANCODE_F2, {0x3C}, kVkF1 + 1, "F2"},
    {SDL_SCANCODE_F3, {0x3D}, kVkF1 + 2, "F3"},
    {SDL_SCANCODE_F4, {0x3E}, kVkF1 + 3, "F4"},
    {SDL_SCANCODE_F5, {0x3F}, kVkF1 + 4, "F5"},
    {SDL_SCANCODE_F6, {0x40}, kVkF1 + 5, "F6"},
    {SDL_SCANCODE_F7, {0x41}, kVkF1 + 6, "F7"},
    {SDL_SCANCODE_F8, {0x42}, kVkF1 + 7, "F8"},
    {SDL_SCANCODE_F9, {0x43}, kVkF1 + 8, "F9"},
    {SDL_SCANCODE_F10, {0x44}, kVkF1 + 9, "F10"},
    {SDL_SCANCODE_F11, {0x57}, kVkF1 + 10, "F11"},
    {SDL_SCANCODE_F12, {0x58}, kVkF1 + 11, "F12"},
    {SDL_SCANCODE_PRINTSCREEN, {0x37, kE0}, kVkSnapshot, "Prnt Scrn"},
    {SDL_SCANCODE_SCROLLLOCK, {0x46}, kVkScroll, "Scroll Lock"},
    {SDL_SCANCODE_PAUSE, {0x45}, kVkPause, "Pause"},
    {SDL_SCANCODE_INSERT, {0x52, kE0}, kVkInsert, "Insert"},
    {SDL_SCANCODE_HOME, {0x47, kE0}, kVkHome, "Home"},
    {SDL_SCANCODE_PAGEUP, {0x49, kE0}, kVkPrior, "Page Up"},
    {SDL_SCANCODE_DELETE, {0x53, kE0}, kVkDelete, "Delete"},
    {SDL_SCANCODE_END, {0x4F, kE0}, kVkEnd, "End"},
    {SDL_SCANCODE_PAGEDOWN, {0x51, kE0}, kVkNext, "Page Down"},
    {SDL_SCANCODE_RIGHT, {0x4D, kE0}, kVkRight, "Right"},
    {SDL_SCANCODE_LEFT, {0x4B, kE0}, kVkLeft, "Left"},
    {SDL_SCANCODE_DOWN, {0x50, kE0}, kVkDown, "Down"},
    {SDL_SCANCODE_UP, {0x48, kE0}, kVkUp, "Up"},
    {SDL_SCANCODE_NUMLOCKCLEAR, {0x45, kE0}, kVkNumLock, "Num Lock"},
    {SDL_SCANCODE_KP_DIVIDE, {0x35, kE0}, kVkDivide, "Num /"},
    {SDL_SCANCODE_KP_MULTIPLY, {0x37}, kVkMultiply, "Num *"},
    {SDL_SCANCODE_KP_MINUS, {0x4A}, kVkSubtract, "Num -"},
    {SDL_SCANCODE_KP_PLUS, {0x4E}, kVkAdd, "Num +"},
    {SDL_SCANCODE_KP_ENTER, {0x1C, kE0}, kVkReturn, "Num Enter"},
    {SDL_SCANCODE_KP_1, {0x4F}, kVkNumpad0 + 1, "Num 1", kVkEnd},
    {SDL_SCANCODE_KP_2, {0x50}, kVkNumpad0 + 2, "Num 2", kVkDown},
    {SDL_SCANCODE_KP_3, {0x51}, kVkNumpad0 + 3, "Num 3", kVkNext},
    {SDL_SCANCODE_KP_4, {0x4B}, kVkNumpad0 + 4, "Num 4", kVkLeft},
    {SDL_SCANCODE_KP_5, {0x4C}, kVkNumpad0 + 5, "Num 5", kVkClear},
    {SDL_SCANCODE_KP_6, {0x4D}, kVkNumpad0 + 6, "Num 6", kVkRight},
    {SDL_SCANCODE_KP_7, {0x47}, kVkNumpad0 + 7, "Num 7", kVkHome},
    {SDL_SCANCODE_KP_8, {0x48}, kVkNumpad0 + 8, "Num 8", kVkUp},
    {SDL_SCANCODE_KP_9, {0x49}, kVkNumpad0 + 9, "Num 9", kVkPrior},
    {SDL_SCANCODE_KP_0, {0x52}, kVkNumpad0, "Num 0", kVkInsert},
    {SDL_SCANCODE_KP_PERIOD, {0x53}, kVkDecimal, "Num Del", kVkDelete},
    {SDL_SCANCODE_NONUSBACKSLASH, {0x56}, kVkNonUsBackslash, "\\"},
    {SDL_SCANCODE_APPLICATION, {0x5D, kE0}, kVkApps, "Application"},
    {SDL_SCANCODE_LCTRL, {0x1D}, kVkControl, "Ctrl"},
    {SDL_SCANCODE_LSHIFT, {0x2A}, kVkShift, "Shift"},
    {SDL_SCANCODE_LALT, {0x38}, kVkMenu, "Alt"},
    {SDL_SCANCODE_LGUI, {0x5B, kE0}, kVkLWin, "Left Windows"},
    {SDL_SCANCODE_RCTRL, {0x1D, kE0}, kVkControl, "Right Ctrl"},
    {SDL_SCANCODE_RSHIFT, {0x36}, kVkShift, "Right Shift"},
    {SDL_SCANCODE_RALT, {0x38, kE0}, kVkMenu, "Right Alt"},
    {SDL_SCANCODE_RGUI, {0x5C, kE0}, kVkRWin, "Right Windows"},
};

// Codes that a PC keyboard sends only for a combination of keys.
struct ChordName {
    ScanCode scan;
    std::string_view name;
};
// Neither code is in keyTable, so only PlatformGetKeyNameText knows them. The prefix matters: 0x46
// without it is Scroll Lock.
constexpr ChordName chordNames[] = {{{0x54}, "Sys Req"}, {{0x46, kE0}, "Break"}};

// Key messages never tell left from right, but the game's key map may.
struct SidedModifier {
    int virtualKey;
    SDL_Scancode scancode;
};
// keyTable gives both Shift keys the same kVkShift, and likewise for Ctrl and Alt, so a sided
// virtual key can be found only here.
constexpr SidedModifier sidedModifiers[] = {
    {kVkLShift, SDL_SCANCODE_LSHIFT},  {kVkRShift, SDL_SCANCODE_RSHIFT}, {kVkLControl, SDL_SCANCODE_LCTRL},
    {kVkRControl, SDL_SCANCODE_RCTRL}, {kVkLMenu, SDL_SCANCODE_LALT},    {kVkRMenu, SDL_SCANCODE_RALT},
};

constexpr SDL_Keycode kLastLatin1 = 0xFF;

// Searches by any one field and returns null when no key matches. Field is deduced from both
// arguments, so a value of another type, such as a std::string for the name, needs it spelled out.
template <typename Field>
const Key* FindKey(Field Key::*field, const Field& value) {
    const Key* found = std::ranges::find(keyTable, value, field);
    return found != std::end(keyTable) ? found : nullptr;
}

std::optional<uint8_t> LayoutCharacter(const Key& key, SDL_Keymod modifiers) {
    // False asks for the character that the modifiers produce, not for the keycode that SDL would
    // put in a key event.
    const SDL_Keycode keycode = SDL_GetKeyFromScancode(key.scancode, modifiers, false);
    // SDL gives the Delete key its ASCII code, but on Windows it types nothing.
    if (keycode < SDLK_SPACE || keycode > kLastLatin1 || keycode == SDLK_DELETE) {
        return std::nullopt;
    }
    // The range check makes the narrowing lossless. A Greek alpha, 0x3B1, has already been turned
    // away, as have SDL's codes for keys without a character, which lie far above 0xFF.
    return keycode;
}

// Small accented letters lie 32 above their capitals, so 0xE9 becomes 0xC9. The division sign is
// left out because 32 below it is the multiplication sign, and 0xFF because its capital is not in
// Latin-1. Other characters go to ToUpper unchanged.
char Latin1Capital(uint8_t character) {
    constexpr uint8_t kSmallAGrave = 0xE0;
    constexpr uint8_t kDivisionSign = 0xF7;
    constexpr uint8_t kSmallThorn = 0xFE;
    const bool accented = character >= kSmallAGrave && character <= kSmallThorn && character != kDivisionSign;
    return ToUpper(static_cast<char>(accented ? character - ('a' - 'A') : character));
}

// What the player's layout prints on the key, when that is a visible Latin-1 character.
std::optional<std::string> LegendOf(const Key& key) {
    // Asked without modifiers, so that the legend does not change while Shift is held. Keys with
    // longer names, such as Enter, have no legend and keep their names from the table.
    const std::optional<uint8_t> character =
        key.FollowsLayout() ? LayoutCharacter(key, SDL_KMOD_NONE) : std::nullopt;
    if (!character || *character == ' ') {
        return std::nullopt;
    }
    return std::string(1, Latin1Capital(*character));
}

// Takes the first rule that applies: Num Lock, then the digit row, then the layout's legend, then
// the position. On a German keyboard the key at SDL_SCANCODE_Y types z; its legend Z finds the
// table's Z entry, so the result is 'Z' although the scan code stays 0x15.
int VirtualKeyOf(const Key& key, SDL_Keymod modifiers) {
    // Keypad 7 gives kVkHome here, and with Num Lock on falls through to its own virtual key, as
    // its name is too long to follow the layout.
    if (key.withoutNumLock != 0 && (modifiers & SDL_KMOD_NUM) == 0) {
        return key.withoutNumLock;
    }
    // A French keyboard types punctuation on the digit keys, but they choose the weapons all the same.
    if (key.virtualKey >= '0' && key.virtualKey <= '9') {
        return key.virtualKey;
    }
    // A character that a US keyboard lacks leaves the key with the meaning of its position.
    const std::optional<std::string> legend = LegendOf(key);
    const Key* sameLegend = legend ? FindKey<std::string_view>(&Key::name, *legend) : nullptr;
    return sameLegend != nullptr ? sameLegend->virtualKey : key.virtualKey;
}

}  // namespace

// A key that is not in the table gives code 0 without the prefix.
ScanCode SdlScancodeToScan(SDL_Scancode scancode) {
    const Key* key = FindKey(&Key::scancode, scancode);
    return key != nullptr ? key->scan : ScanCode{};
}

// The right arrow, 0x4D with the prefix, gives 0x014D0001 when pressed and 0xC14D0001 when
// released. The Alt and synthetic bits are not set here.
uint32_t KeyParameter(ScanCode scan, bool down) {
    return kKeyCountOne | scan.code << kKeyScanCodeShift | (scan.extended ? kKeyExtended : 0) |
           (down ? 0 : kKeyWasDown | kKeyReleased);
}

int SdlScancodeToVirtualKey(SDL_Scancode scancode, SDL_Keymod modifiers) {
    const Key* key = FindKey(&Key::scancode, scancode);
    return key != nullptr ? VirtualKeyOf(*key, modifiers) : 0;
}

uint8_t PlatformVirtualKeyToScanCode(int virtualKey) {
    // Comes first because no entry of keyTable carries a sided virtual key. kVkRShift gives 0x36
    // here, while the plain kVkShift falls through to the left key's 0x2A.
    for (const SidedModifier& modifier : sidedModifiers) {
        if (modifier.virtualKey == virtualKey) {
            return SdlScancodeToScan(modifier.scancode).code;
        }
    }
    // With Num Lock the keypad gives its digits, and the navigation keys are found on their own
    // keys. The second pass is for kVkClear, which only keypad 5 without Num Lock gives, as 0x4C.
    for (const SDL_Keymod modifiers : {SDL_KMOD_NUM, SDL_KMOD_NONE}) {
        for (const Key& key : keyTable) {
            // The reverse search goes through the same rules as a key press, so both agree under
            // any layout.
            if (VirtualKeyOf(key, modifiers) == virtualKey) {
                return key.scan.code;
            }
        }
    }
    return 0;
}

std::optional<std::string> PlatformGetKeyNameText(ScanCode scan) {
    for (const ChordName& chord : chordNames) {
        if (chord.scan == scan) {
            return std::string(chord.name);
        }
    }
    const Key* key = FindKey(&Key::scan, scan);
    if (key == nullptr) {
        return std::nullopt;
    }
    // The legend wins over the US name, so on a German keyboard code 0x15 is called Z. Its byte
    // needs no conversion, since Latin-1's printable characters have the same codes in
    // Windows-1252.
    return LegendOf(*key).value_or(std::string(key->name));
}

std::optional<uint8_t> CharacterOfKey(ScanCode scan, SDL_Keymod modifiers) {
    const Key* key = FindKey(&Key::scan, scan);
    // With Ctrl or Alt held a key types nothing, whatever the layout would give.
    if (key == nullptr || (modifiers & (SDL_KMOD_CTRL | SDL_KMOD_ALT)) != 0) {
        return std::nullopt;
    }
    return LayoutCharacter(*key, modifiers);
}

}  // namespace vantral
