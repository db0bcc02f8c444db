// The stand-in's window and message loop.
#pragma once

#include <stdbool.h>
#include <windows.h>

enum { kScreenWidth = 640, kScreenHeight = 480 };

// Returns true for a message that needs nothing more done.
typedef bool (*MessageHandler)(UINT message, WPARAM wParam, LPARAM lParam);

// Closing the window ends the message loop with code 0.
HWND OpenWindow(MessageHandler handler);

// Handles every waiting message. False once the program is to end, with QuitCode() as its result.
bool PumpMessages(void);
int QuitCode(void);

POINT PointOfMessage(LPARAM lParam);
