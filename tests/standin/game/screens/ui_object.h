// The stand-in's user interface: a tree of objects laid out in memory as the game's are, each with a class,
// which is the table of its methods.
#pragma once

#include <ddraw.h>
#include <stdbool.h>
#include <stdint.h>

#include "tests/standin/lib/profile.h"

typedef struct UiObject UiObject;

enum { kButtonMessage = 7 };

// Only screens have methods. Each has `enter` and `key`.
typedef struct {
    const char* name;
    // Gives the screen its children and its background, each time that it is shown.
    void (*enter)(UiObject* screen);
    void (*leave)(void);
    // In place of drawing the tree and the pointer.
    void (*frame)(void);
    // With kButtonMessage and the id of the button that was clicked.
    int(METHOD* command)(UiObject* screen, int message, int id, int parameter);
    // A key or a mouse button, by the game's key code.
    void (*key)(UiObject* screen, int code, bool down);
    void (*character)(char character);
    // Only a screen with this method takes actions.
    void (*act)(int action);
    void* unused[2];
    void(METHOD* redraw)(UiObject* screen);
} UiClass;

struct UiObject {
    const UiClass* uiClass;
    UiObject* parent;
    int32_t width, height;
    int32_t x, y;  // Relative to the parent.
    int32_t id;
    bool visible;
    int32_t childCount;
    UiObject** children;
    IDirectDrawSurface* face;
    COLORREF colour;
    // The children that the stand-in itself looks at; it may list a damaged one after them.
    int32_t soundChildCount;
    uint8_t unused[24];
    int32_t page;        // These two are REMAP CONTROLS'.
    int32_t waitingRow;  // -1 for none.
    uint8_t alsoUnused[16];
    char* label;
};
_Static_assert(offsetof(UiObject, page) == 76 && offsetof(UiObject, label) == 100, "The core reads these.");

extern const UiClass buttonClass, textBoxClass, panelClass;

// The rectangle is x, y, width and height.
typedef struct {
    int x, y, width, height;
} Place;

UiObject* NewObject(UiObject* parent, const UiClass* uiClass, Place place);
void DeleteUiObject(UiObject* object);

UiObject* AddButton(UiObject* parent, int id, Place place, const char* label);
UiObject* AddPanel(UiObject* parent, Place place, COLORREF colour, const char* label);
void SetLabel(UiObject* object, const char* label);

// Lists a child that points nowhere, as after the game has freed one.
void AddDamagedChild(UiObject* parent);

void DrawTree(UiObject* object, POINT pointer);

// The frontmost button or text box at the point, or null.
UiObject* ControlAt(UiObject* object, POINT point);
