/*
 * Turns Windows virtual keys into key codes and key codes into actions, and keeps the actions in a
 * file. LoadKeys must run before keyMap is used: BuildKeyMap clears the table and calls
 * BindClassicKeys for the defaults, and the saved file then goes over them. KeyCodeOf gives the
 * index into that table, and KeyOfAction searches it the other way.
 */
#include "tests/standin/game/key_map.h"

#include "tests/standin/game/files.h"
#include "tests/standin/lib/guest.h"

static const char kKeysFile[] = "keys.dat";

// Serves both directions: KeyCodeOf searches it by virtual key and FormatKeyName by code.
static const struct {
    uint8_t virtualKey, code;
    const char* name;
} namedKeys[] = {
    {VK_ESCAPE, kKeyEscape, "Esc"},
    {VK_SHIFT, kKeyShift, "Shift"},
    {VK_CONTROL, kKeyCtrl, "Ctrl"},
    {VK_MENU, kKeyAlt, "Alt"},
    {VK_BACK, kKeyBackspace, "Backspace"},
    {VK_TAB, kKeyTab, "Tab"},
    {VK_RETURN, kKeyEnter, "Enter"},
    {VK_SPACE, kKeySpace, "Space"},
    {VK_PRIOR, kKeyPageUp, "Page Up"},
    {VK_NEXT, kKeyPageDown, "Page Down"},
    {VK_END, kKeyEnd, "End"},
    {VK_HOME, kKeyHome, "Home"},
    {VK_LEFT, kKeyLeft, "Left"},
    {VK_UP, kKeyUp, "Up"},
    {VK_RIGHT, kKeyRight, "Right"},
    {VK_DOWN, kKeyDown, "Down"},
    {VK_INSERT, kKeyInsert, "Insert"},
    {VK_DELETE, kKeyDelete, "Delete"},
    {VK_NUMPAD0, kKeyKeypad0, "Keypad 0"},
    {VK_OEM_COMMA, kKeyComma, "Comma"},
    {VK_OEM_PERIOD, kKeyPeriod, "Period"},
    {VK_OEM_2, kKeySlash, "Slash"},
    {VK_LBUTTON, kKeyLeftMouse, "Left mouse"},
    {VK_RBUTTON, kKeyRightMouse, "Right mouse"},
    {VK_MBUTTON, kKeyMiddleMouse, "Middle mouse"},
};

// The defaults. Those that the training texts name are the game's; the rest are made up.
static const uint8_t classicKeys[kKeyCodeCount] = {
    [kKeyUp] = kMoveForward,
    [kKeyDown] = kMoveBackward,
    [kKeyLeft] = kTurnLeft,
    [kKeyRight] = kTurnRight,
    [kKeyEnd] = kSidestepLeft,
    [kKeyPageDown] = kSidestepRight,
    [kKeyRightMouse] = kRun,
    [kKeyLeftMouse] = kFire,
    [kKeyKeypad0] = kManipulate,
    ['V'] = kNightVision,
    [kKeyF1 + 11] = kScreenShot,
    ['1'] = 18,
    ['2'] = 19,
    ['3'] = 20,
    ['4'] = 21,
    [kKeySpace] = 25,
    ['J'] = 31,
    [kKeyDelete] = 35,
    [kKeyCtrl] = 37,
    [kKeyPageUp] = 41,
    [kKeyHome] = 42,
    [kKeyF1] = 43,
};

KeyMap keyMap;

// Called from the assembly of BuildKeyMap alone, hence the attribute that keeps it. That code
// first clears the 256 actions, which begin 4 bytes into the map after the header. The OR
// therefore works on zeros and leaves the plain defaults, with 0 for a key without an action.
__attribute__((used)) static void METHOD BindClassicKeys(KeyMap* map) {
    for (int code = 0; code < kKeyCodeCount; ++code) {
        map->actions[code] |= classicKeys[code];
    }
}

// The assembler would choose the other encoding of "mov %ecx, %edx".
ASM_AT_PROFILE(buildKeyMapFn, BuildKeyMap,
               ".byte 0x8B, 0xD1\n"
               "push %edi\n"
               "mov $256, %ecx\n"
               "lea 4(%edx), %edi\n"
               "xor %eax, %eax\n"
               "rep stosl\n"
               "pop %edi\n"
               "mov %edx, %ecx\n"
               "call _BindClassicKeys\n"
               "ret");

// Left to themselves, these two pass on every press and every release.
ASM_AT_PROFILE(keyDownFn, TranslateKeyDown,
               "mov 4(%esp), %eax\n"
               "push %esi\n"
               "and $0xFF, %eax\n"
               "mov 4(%ecx, %eax, 4), %esi\n"
               "mov %esi, %eax\n"
               "pop %esi\n"
               "ret $4");

// The mask keeps the index within the 256 actions, and the 4 skips the header. With the defaults,
// kKeyUp, which is 154, reads offset 620 and gives kMoveForward. As the callee, it removes its one
// stack argument.
ASM_AT_PROFILE(keyUpFn, TranslateKeyUp,
               "mov 4(%esp), %eax\n"
               "and $0xFF, %eax\n"
               "mov 4(%ecx, %eax, 4), %eax\n"
               "ret $4");

void LoadKeys(void) {
    BuildKeyMap(&keyMap);
    // A missing file reads 0 bytes and leaves the defaults standing. A short one replaces just the
    // first codes.
    ReadWholeFile(kKeysFile, keyMap.actions, sizeof keyMap.actions);
}

void SaveKeys(void) { WriteWholeFile(kKeysFile, keyMap.actions, sizeof keyMap.actions); }

int KeyCodeOf(int virtualKey) {
    // Windows gives digits and letters their ASCII codes as virtual keys, so these need no table.
    if (virtualKey >= '0' && virtualKey <= 'Z') {
        return virtualKey;
    }
    if (virtualKey >= VK_F1 && virtualKey <= VK_F12) {
        // F5 is four after F1, which gives 132 + 4 = 136.
        return kKeyF1 + virtualKey - VK_F1;
    }
    for (size_t index = 0; index < COUNT_OF(namedKeys); ++index) {
        if (namedKeys[index].virtualKey == virtualKey) {
            return namedKeys[index].code;
        }
    }
    return 0;
}

// If several keys share an action, the lowest code wins.
int KeyOfAction(int action) {
    for (int code = 0; code < kKeyCodeCount; ++code) {
        if (keyMap.actions[code] == action) {
            return code;
        }
    }
    return 0;
}

void FormatKeyName(char* buffer, size_t size, int code) {
    // The codes from 132 to 143 are F1 to F12. Other codes are first written as a character, with
    // a dash for 0, and a name found in the table then replaces that, so Comma overwrites whatever
    // character 179 would be.
    if (code >= kKeyF1 && code < kKeyBackspace) {
        Format(buffer, size, "F%d", code - kKeyF1 + 1);
    } else {
        Format(buffer, size, "%c", code != 0 ? code : '-');
    }
    for (size_t index = 0; index < COUNT_OF(namedKeys); ++index) {
        if (namedKeys[index].code == code) {
            Format(buffer, size, "%s", namedKeys[index].name);
        }
    }
}
