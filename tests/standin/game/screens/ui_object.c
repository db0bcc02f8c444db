/*
 * Builds, draws and searches trees of rectangular controls. A child's place counts from its
 * parent's corner, and a parent owns its children, so deleting the root frees the tree. Two counts
 * run side by side: childCount takes in a deliberately bad pointer, while soundChildCount bounds
 * the walks here and stops short of it.
 */
#include "tests/standin/game/screens/ui_object.h"

#include <stdlib.h>

#include "tests/standin/game/display.h"
#include "tests/standin/lib/guest.h"

enum { kMaxChildren = 48, kMaxLabel = 160, kTextHeight = 11, kLineHeight = 13, kUnmappedAddress = 0x1230 };

static const COLORREF kButtonColour = RGB(0, 56, 56);
static const COLORREF kLightText = RGB(160, 232, 232);
static const COLORREF kDarkText = RGB(0, 16, 8);
static const COLORREF kHoverColour = RGB(255, 200, 64);

/* Kinds are told apart by the address of their class, not by its name. */
AT_PROFILE(buttonClass) const UiClass buttonClass = {"button"};
AT_PROFILE(textBoxClass) const UiClass textBoxClass = {"text box"};
const UiClass panelClass = {"panel"};

UiObject* NewObject(UiObject* parent, const UiClass* uiClass, Place place) {
    UiObject* object = malloc(sizeof *object);
    *object = (UiObject){uiClass, parent, place.width, place.height, place.x, place.y, .visible = true};
    object->children = malloc(kMaxChildren * sizeof(UiObject*));
    object->label = malloc(kMaxLabel);
    object->label[0] = '\0';
    if (parent != NULL && CHECK(parent->childCount < kMaxChildren)) {
        parent->children[parent->childCount++] = object;
        parent->soundChildCount = parent->childCount;
    }
    return object;
}

/* Does not take the object out of its parent's list, so call it on a root. */
void DeleteUiObject(UiObject* object) {
    for (int index = 0; index < object->soundChildCount; ++index) {
        DeleteUiObject(object->children[index]);
    }
    if (object->face != NULL) {
        IDirectDrawSurface_Release(object->face);
    }
    free(object->children);
    free(object->label);
    free(object);
}

UiObject* AddButton(UiObject* parent, int id, Place place, const char* label) {
    UiObject* button = AddPanel(parent, place, kButtonColour, label);
    button->uiClass = &buttonClass;
    button->id = id;
    return button;
}

UiObject* AddPanel(UiObject* parent, Place place, COLORREF colour, const char* label) {
    UiObject* panel = NewObject(parent, &panelClass, place);
    /* Colour and face must be set before SetLabel, which paints with both. */
    panel->colour = colour;
    panel->face = CreatePicture(place.width, place.height);
    SetLabel(panel, label);
    return panel;
}

void SetLabel(UiObject* object, const char* label) {
    /* Green stands for brightness: 56 on a button gives light text, 168 on a remap label gives
       dark. */
    const COLORREF text = GetGValue(object->colour) > 127 ? kDarkText : kLightText;
    const LabelStyle style = {kTextHeight, true, text, object->colour, DT_CENTER | DT_WORDBREAK};
    /* Centres one line, up to a limit: a height of 22 gives 9 / 2 = 4, while 44 gives 13 / 2 = 6
       and leaves room to wrap. */
    const int margin = min(object->height - kLineHeight, kLineHeight) / 2;
    Format(object->label, kMaxLabel, "%s", label);
    FillRectangle(object->face, NULL, object->colour);
    DrawLabel(object->face, object->label, (RECT){0, margin, object->width, object->height}, &style);
}

void AddDamagedChild(UiObject* parent) {
    parent->children[parent->childCount++] = (UiObject*)kUnmappedAddress;
}

/* Adds up the places from the object to the root: at 130, 80 in a dialog at 200, 150, a button
   starts at 330, 230. */
static RECT RectOf(const UiObject* object) {
    POINT corner = {0, 0};
    for (const UiObject* link = object; link != NULL; link = link->parent) {
        corner.x += link->x;
        corner.y += link->y;
    }
    return (RECT){corner.x, corner.y, corner.x + object->width, corner.y + object->height};
}

static bool Holds(RECT rect, POINT point) {
    /* The right and bottom edges are outside, so adjoining controls do not share a point. */
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

void DrawTree(UiObject* object, POINT pointer) {
    if (!object->visible) {
        return;
    }
    RECT rect = RectOf(object);
    IDirectDrawSurface_Blt(backBuffer, &rect, object->face, NULL, DDBLT_WAIT, NULL);
    if (object->uiClass == &buttonClass && Holds(rect, pointer)) {
        FillRectangle(backBuffer, &(RECT){rect.left, rect.bottom - 1, rect.right, rect.bottom}, kHoverColour);
    }
    /* Children come after their parent and so lie on top. */
    for (int index = 0; index < object->soundChildCount; ++index) {
        DrawTree(object->children[index], pointer);
    }
}

UiObject* ControlAt(UiObject* object, POINT point) {
    if (!object->visible || !Holds(RectOf(object), point)) {
        return NULL;
    }
    /* Backwards, so the control drawn last is found first. A panel without a hit gives null and
       does not stop the search, so a button beneath it can still be found. */
    for (int index = object->soundChildCount - 1; index >= 0; --index) {
        UiObject* control = ControlAt(object->children[index], point);
        if (control != NULL) {
            return control;
        }
    }
    return object->uiClass == &buttonClass || object->uiClass == &textBoxClass ? object : NULL;
}
