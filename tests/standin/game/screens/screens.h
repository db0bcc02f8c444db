// The stand-in's screens, and the manager through which the core finds the one in front. Whatever input
// reaches a screen is reported.
#pragma once

#include "tests/standin/game/screens/ui_object.h"

extern const UiClass titleScreen, optionsScreen, remapScreen, planningScreen, multiplayerScreen,
    missionScreen;

// The change is made before the next frame. Null ends the game.
void ShowScreen(const UiClass* screen);

// For the window procedure.
bool HandleScreenMessage(UINT message, WPARAM wParam, LPARAM lParam);

// Draws and flips. False once there is no screen.
bool RunScreenFrame(void);

bool IsActionHeld(int action);

// For a screen without a picture of its own.
void GivePlainBackground(UiObject* screen, const char* heading);

// A `key` method for a screen that Escape leaves.
void EscapeToTitle(UiObject* screen, int code, bool down);
