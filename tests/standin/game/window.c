/*
 * Opens a borderless window the size of the screen and offers its messages to one handler, held in
 * a static variable. What the handler declines goes on to the default treatment, and destroying
 * the window posts the quit message. PumpMessages empties the queue without waiting for more, so
 * that its caller can draw between calls, and keeps the exit code for QuitCode when it meets
 * WM_QUIT.
 */
#include "tests/standin/game/window.h"

#include "tests/standin/lib/guest.h"

static const char kClassName[] = "StandInWindow";

static MessageHandler messageHandler;
static int quitCode;

static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (messageHandler(message, wParam, lParam)) {
        return 0;
    }
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
    } else if (message == WM_DESTROY) {
        PostQuitMessage(0);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND OpenWindow(MessageHandler handler) {
    /* This must precede CreateWindowExA, which already sends messages to WindowProc before it
       returns. */
    messageHandler = handler;
    const WNDCLASSEXA windowClass = {
        .cbSize = sizeof windowClass,
        .style = CS_DBLCLKS,
        .lpfnWndProc = WindowProc,
        .hIcon = LoadIconA(NULL, IDI_APPLICATION),
        .hCursor = LoadCursorA(NULL, IDC_ARROW),
        .lpszClassName = kClassName,
    };
    CHECK(RegisterClassExA(&windowClass));
    HWND window = CreateWindowExA(0, kClassName, "Stand-in", WS_POPUP, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                                  GetSystemMetrics(SM_CYSCREEN), NULL, NULL, NULL, NULL);
    CHECK(window);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    SetFocus(window);
    SetCursor(NULL);
    return window;
}

bool PumpMessages(void) {
    MSG message;
    while (PeekMessageA(&message, NULL, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            quitCode = message.wParam;
            return false;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return true;
}

int QuitCode(void) { return quitCode; }

/* The casts to short keep the sign: 0xFFFF becomes -1, a point just left of or above the window. */
POINT PointOfMessage(LPARAM lParam) { return (POINT){(short)LOWORD(lParam), (short)HIWORD(lParam)}; }
