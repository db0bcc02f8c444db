// REMAP CONTROLS: seven pages of actions and their keys, with the button handler that the core hooks.
#include <string.h>

#include "tests/standin/game/key_map.h"
#include "tests/standin/game/screens/screens.h"
#include "tests/standin/lib/guest.h"

// The buttons before kAccept are the pages'.
enum {
    // Button ids run from 0 to 6 for the pages, 7 to 9 for ACCEPT, CANCEL and DEFAULT, and from 10
    // for the rows, so id 13 is row 3.
    kPlanningPage = 6,
    kPageCount,
    kRowCount = 12,
    kAccept = 7,
    kCancel,
    kDefault,
    kFirstRow,
    kNoRow = -1,
    kRowPitch = 23
};

static const struct {
    const char* name;
    uint8_t actions[kRowCount];
} pages[kPageCount] = {
    {"MOVING", {1, 2, 5, 6, 3, 4, 7, 8, 10, 12, 14}},
    {"WEAPONS", {17, 16, 35, 29, 18, 19, 20, 21}},
    {"TEAMS", {26, 27, 47, 45, 46, 50, 31, 32, 33, 34}},
    {"VIEWS", {37, 36, 43, 23, 24, 25, 41, 42, 28, 9}},
    {"TALKING", {39, 40, 22}},
    {"OTHER", {30, 38, 49, 44}},
    {"PLANNING", {0}},
};

static UiObject* keyCells[kRowCount];
static UiObject* rowLabels[kRowCount];
static int32_t actionsAtEntry[kKeyCodeCount];

static void ShowRows(const UiObject* screen) {
    for (int row = 0; row < kRowCount; ++row) {
        const int action = pages[screen->page].actions[row];
        char text[24] = "";
        // Planning rows have no action but are numbered all the same: row 0 reads "Planning key
        // 1".
        if (action != 0 || screen->page == kPlanningPage) {
            Format(text, sizeof text, action != 0 ? "Action %d" : "Planning key %d",
                   action != 0 ? action : row + 1);
        }
        SetLabel(rowLabels[row], text);
        FormatKeyName(text, sizeof text, KeyOfAction(action));
        SetLabel(keyCells[row], row == screen->waitingRow ? "?" : text);
        // A hidden cell cannot be clicked, so no key gets bound to action 0.
        keyCells[row]->visible = action != 0;
    }
}

static void Enter(UiObject* screen) {
    GivePlainBackground(screen, "STAND-IN REMAP CONTROLS");
    for (int page = 0; page < kPageCount; ++page) {
        AddButton(screen, page, (Place){24, 87 + 30 * page, 130, 22}, pages[page].name);
    }
    AddButton(screen, kAccept, (Place){24, 365, 130, 22}, "ACCEPT");
    AddButton(screen, kCancel, (Place){24, 397, 130, 22}, "CANCEL");
    AddButton(screen, kDefault, (Place){24, 429, 130, 22}, "DEFAULT");
    for (int row = 0; row < kRowCount; ++row) {
        const int y = 87 + kRowPitch * row;
        keyCells[row] = AddButton(screen, kFirstRow + row, (Place){173, y, 89, 19}, "");
        rowLabels[row] = AddPanel(screen, (Place){266, y, 244, 19}, RGB(96, 168, 168), "");
    }
    // A new object is zeroed, which would mean that row 0 is waiting.
    screen->waitingRow = kNoRow;
    // Taken before a key can be bound, so that CANCEL can put the old keys back.
    memcpy(actionsAtEntry, keyMap.actions, sizeof actionsAtEntry);
    ShowRows(screen);
}

// Called by name from the assembly below, hence the attribute that keeps it.
__attribute__((used)) static int METHOD PressButton(UiObject* screen, int message, int id, int parameter) {
    CHECK(message == kButtonMessage && parameter == 0);
    // A press of any button ends the wait for a key; a row's button starts a new one.
    screen->waitingRow = id >= kFirstRow ? id - kFirstRow : kNoRow;
    if (id < kPageCount) {
        screen->page = id;
    } else if (id == kDefault) {
        BuildKeyMap(&keyMap);
    } else if (id == kAccept) {
        SaveKeys();
        ShowScreen(&optionsScreen);
    } else if (id == kCancel) {
        memcpy(keyMap.actions, actionsAtEntry, sizeof actionsAtEntry);
        ShowScreen(&optionsScreen);
    }
    // The screen still exists after ShowScreen, which takes effect at the next frame.
    ShowRows(screen);
    return 0;
}

int METHOD RemapHandler(UiObject* screen, int message, int id, int parameter);
// After 16 bytes of locals and saved registers, 28(%esp) is the parameter. Each push lowers the
// stack by four, so the same offset then finds the id and the message. PressButton removes those
// three itself; ret $12 drops the caller's.
ASM_AT_PROFILE(remapControlsFn, RemapHandler,
               "sub $8, %esp\n"
               "push %ebx\n"
               "push %ebp\n"
               "push 28(%esp)\n"
               "push 28(%esp)\n"
               "push 28(%esp)\n"
               "call _PressButton\n"
               "pop %ebp\n"
               "pop %ebx\n"
               "add $8, %esp\n"
               "ret $12");

static void Bind(int code, int action) {
    // Loops because several keys may hold the action; KeyOfAction gives 0 once none does.
    for (int old = KeyOfAction(action); old != 0; old = KeyOfAction(action)) {
        keyMap.actions[old] = 0;
    }
    keyMap.actions[code] = action;
    Report("bound key %d to action %d", code, action);
}

// Escape leaves without any of the buttons.
static void Key(UiObject* screen, int code, bool down) {
    if (down && code == kKeyEscape) {
        ShowScreen(&optionsScreen);
    } else if (down && code != 0 && code != kKeyLeftMouse && screen->waitingRow != kNoRow) {
        // The left button is kept out because it picks rows, and its press reaches this method
        // before the click reaches PressButton.
        Bind(code, pages[screen->page].actions[screen->waitingRow]);
        screen->waitingRow = kNoRow;
        ShowRows(screen);
    }
}

// The command is the assembly entry, so clicks pass through the place that is hooked.
AT_PROFILE(remapScreenClass)
const UiClass remapScreen = {"remap", Enter, .command = RemapHandler, .key = Key};
