// The game's tree of user-interface objects, in its own memory. The game frees them without telling us, so
// a pointer into the tree is good only until the game runs again. Game thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/win32/types.h"

namespace vantral {

struct GameUiObject {
    uint32_t uiClass;  // The address of its virtual table; GameProfile names those that matter.
    GameUiObject* parent;
    Size size;
    Point position;  // Relative to the parent.
    uint32_t unknown;
    uint8_t visible;
    int32_t childCount;
    GameUiObject** children;
};
static_assert(sizeof(GameUiObject) == 40);

// The object through which the game hands input to the screen in front.
struct GameInput {
    uint32_t uiClass;
    GameUiObject* topScreen;
    uint32_t unknown;
    uint8_t keyCode;  // That of the key event being dispatched.
};

// Null until the game has a screen.
GameInput* FindGameInput();

bool TopScreenIs(uint32_t uiClass);
bool GameMissionScreenShown();
bool GamePlanningScreenShown();

struct UiObjectRect {
    GameUiObject* object;
    Rect rect;
};

// The top screen and its visible descendants, each before its children. What cannot be read is left out.
std::vector<UiObjectRect> ListUiObjects();
std::vector<UiObjectRect> ListUiObjects(uint32_t uiClass);
GameUiObject* FindUiObject(uint32_t uiClass);

// The object's place on the screen, by way of its parents.
Rect ScreenRectOf(const GameUiObject& object);

// The start of a button's label, as far as it is plain text.
std::string ButtonLabel(const GameUiObject& button);

// Logs the list of objects when it has changed.
void LogUiObjects();

// The Multiplayer screen has a button for an online service that no longer exists.
void HideDeadMultiplayerButton();

}  // namespace vantral
