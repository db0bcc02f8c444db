// The stand-in's keys: a table of one action for each key code, with the three functions that the core hooks.
#pragma once

#include <stdint.h>
#include <windows.h>

#include "tests/standin/lib/profile.h"

// Digits and letters have their characters' codes.
enum {
    kKeyEscape = 128,
    kKeyShift,
    kKeyCtrl,
    kKeyAlt,
    kKeyF1,
    kKeyBackspace = 144,
    kKeyTab,
    kKeyEnter,
    kKeySpace = 148,
    kKeyPageUp,
    kKeyPageDown,
    kKeyEnd,
    kKeyHome,
    kKeyLeft,
    kKeyUp,
    kKeyRight,
    kKeyDown,
    kKeyInsert,
    kKeyDelete,
    kKeyKeypad0,
    kKeyComma = 179,
    kKeyPeriod = 181,
    kKeySlash,
    kKeyLeftMouse = 188,
    kKeyRightMouse,
    kKeyMiddleMouse,
    kKeyCodeCount = 256,
};

// Those that do something in the stand-in. It reports the others too.
enum {
    kMoveForward = 1,
    kMoveBackward,
    kTurnLeft,
    kTurnRight,
    kSidestepLeft,
    kSidestepRight,
    kRun = 12,
    kShuffle = 14,
    kFire = 16,
    kManipulate,
    kNightVision = 36,
    kScreenShot = 38,
    kActionCount = 53,
};

typedef struct {
    uint32_t header;
    int32_t actions[kKeyCodeCount];
    int32_t pressCounts[kActionCount];
} KeyMap;

extern KeyMap keyMap;

void METHOD BuildKeyMap(KeyMap* map);
int METHOD TranslateKeyDown(KeyMap* map, int code);
int METHOD TranslateKeyUp(KeyMap* map, int code);

// Builds the map, then puts the saved keys over it.
void LoadKeys(void);
void SaveKeys(void);

// 0 for a key that the stand-in does not know.
int KeyCodeOf(int virtualKey);

// The first key of the action, or 0.
int KeyOfAction(int action);
void FormatKeyName(char* buffer, size_t size, int code);
