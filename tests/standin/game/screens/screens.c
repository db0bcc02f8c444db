/*
 * Passes window messages to the screen in front and runs it frame by frame. HandleScreenMessage
 * turns keys and mouse buttons into DispatchInput calls, which reach the screen's key method and
 * then, as mapped actions, its act method. ShowScreen merely notes what is wanted; RunScreenFrame
 * makes the change before it draws, so a handler can ask for another screen without losing its own
 * while it runs. The front screen, the pressed control and the key code are shared through one
 * input record.
 */
#include "tests/standin/game/screens/screens.h"

#include "tests/standin/game/audio.h"
#include "tests/standin/game/display.h"
#include "tests/standin/game/key_map.h"
#include "tests/standin/game/window.h"
#include "tests/standin/lib/guest.h"

enum { kKeyDownEvent = 2, kKeyUpEvent = 3, kKeyRepeatBit = 1 << 30 };

typedef struct {
    uint32_t unused;
    UiObject* topScreen;
    UiObject* pressed;
    uint8_t keyCode;
} Input;

typedef struct {
    uint32_t unused[3];
    Input* input;
} ScreenManager;

static Input input;
static ScreenManager manager = {.input = &input};
AT_PROFILE(screenRootRef) ScreenManager* screenManager = &manager;

static const UiClass* wantedScreen;
static bool held[kActionCount];

bool IsActionHeld(int action) { return held[action]; }

// The key code comes in self, so it must be stored before the call. The attribute keeps the
// compiler from folding the function into its callers. A screen must have a key method, while act
// may be null.
AT_PROFILE(inputDispatchFn)
__attribute__((noipa)) void METHOD DispatchInput(Input* self, int event, int x, int y) {
    CHECK(x == 0 && y == 0);
    const UiClass* screen = self->topScreen->uiClass;
    const bool down = event == kKeyDownEvent;
    screen->key(self->topScreen, self->keyCode, down);
    const int action =
        down ? TranslateKeyDown(&keyMap, self->keyCode) : TranslateKeyUp(&keyMap, self->keyCode);
    // A screen without act starts no actions, but one still held from the mission gets through, so
    // that its release clears it.
    if (action == 0 || (screen->act == NULL && !held[action])) {
        return;
    }
    Report("action %d %s at %lu", action, down ? "down" : "up", GetTickCount());
    held[action] = down;
    if (down && screen->act != NULL) {
        screen->act(action);
    }
}

static void DispatchKey(int virtualKey, bool down) {
    input.keyCode = KeyCodeOf(virtualKey);
    DispatchInput(&input, down ? kKeyDownEvent : kKeyUpEvent, 0, 0);
}

// A button acts when it is released where it was pressed.
static void HandleLeftButton(POINT point, bool down) {
    UiObject* screen = input.topScreen;
    UiObject* control = ControlAt(screen, point);
    Report("mouse %s at %ld,%ld", down ? "down" : "up", point.x, point.y);
    DispatchKey(VK_LBUTTON, down);
    if (!down && control != NULL && control == input.pressed) {
        Report("clicked %s \"%s\"", control->uiClass->name, control->label);
        PlayEffect(kEffectClick, 0);
        screen->uiClass->command(screen, kButtonMessage, control->id, 0);
    }
    // Forgotten on release, so a press that ends elsewhere does nothing.
    input.pressed = down ? control : NULL;
}

static void HandleKey(int virtualKey, bool down) {
    Report("key %d %s", virtualKey, down ? "down" : "up");
    DispatchKey(virtualKey, down);
}

bool HandleScreenMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (input.topScreen == NULL) {
        return false;
    }
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // A held key repeats WM_KEYDOWN with this bit set; only the first press counts.
        if ((lParam & kKeyRepeatBit) == 0) {
            HandleKey(wParam, true);
        }
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP: HandleKey(wParam, false); break;
    case WM_CHAR:
        if (input.topScreen->uiClass->character != NULL) {
            input.topScreen->uiClass->character(wParam);
        }
        break;
    case WM_LBUTTONDOWN:
    // Windows sends this instead of the second press of a double click.
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP: HandleLeftButton(PointOfMessage(lParam), message != WM_LBUTTONUP); break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP: DispatchKey(VK_RBUTTON, message != WM_RBUTTONUP); break;
    }
    return false;
}

void ShowScreen(const UiClass* screen) { wantedScreen = screen; }

static void ChangeScreen(void) {
    UiObject* old = input.topScreen;
    // Cleared first, so that messages arriving during the change find no screen; the new one is
    // set once enter has built it.
    input.topScreen = NULL;
    // It may point into the tree about to be deleted.
    input.pressed = NULL;
    if (old != NULL) {
        if (old->uiClass->leave != NULL) {
            old->uiClass->leave();
        }
        DeleteUiObject(old);
    }
    if (wantedScreen != NULL) {
        UiObject* screen = NewObject(NULL, wantedScreen, (Place){0, 0, kScreenWidth, kScreenHeight});
        wantedScreen->enter(screen);
        input.topScreen = screen;
    }
}

bool RunScreenFrame(void) {
    // Compares classes, so asking for the screen already in front does nothing.
    const bool changed = wantedScreen != (input.topScreen != NULL ? input.topScreen->uiClass : NULL);
    if (changed) {
        ChangeScreen();
    }
    UiObject* screen = input.topScreen;
    if (screen == NULL) {
        return false;
    }
    if (screen->uiClass->frame != NULL) {
        screen->uiClass->frame();
    } else {
        POINT pointer;
        GetCursorPos(&pointer);
        DrawTree(screen, pointer);
        DrawPointer(pointer);
    }
    DisplayFlip();
    // Only now has the core seen the new screen.
    if (changed) {
        Report("stand-in: %s", screen->uiClass->name);
    }
    return true;
}

void GivePlainBackground(UiObject* screen, const char* heading) {
    const COLORREF background = RGB(8, 24, 32);
    const LabelStyle style = {22, true, RGB(255, 200, 64), background, DT_LEFT};
    // An earlier picture is not released here, so the screen must not have one yet.
    screen->face = CreatePicture(kScreenWidth, kScreenHeight);
    FillRectangle(screen->face, NULL, background);
    DrawLabel(screen->face, heading, (RECT){24, 20, kScreenWidth, 60}, &style);
}

void EscapeToTitle(UiObject* screen, int code, bool down) {
    (void)screen;
    if (code == kKeyEscape && down) {
        ShowScreen(&titleScreen);
    }
}
