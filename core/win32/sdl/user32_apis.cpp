/*
 * Gives the game its USER32 functions in the signatures it expects and passes the calls to the
 * Platform functions behind them. Most of the work here is translation: records are read in their
 * Win32 layout, null pointers are answered before anything reads through them, and arguments that
 * the back end has no use for are dropped. RegisterUser32Apis enters the functions in the API
 * table, and has to run before the game's calls can find them there.
 */
#include "core/win32/sdl/user32_apis.h"

#include "core/game/api_table.h"
#include "core/game/runtime/transitions.h"
#include "core/platform/log.h"
#include "core/platform/module.h"
#include "core/win32/sdl/display.h"
#include "core/win32/sdl/message_box.h"
#include "core/win32/sdl/message_queue.h"
#include "core/win32/sdl/mouse.h"
#include "core/win32/sdl/window.h"
#include "core/win32/sdl/window_class.h"

namespace vantral {
namespace {

constexpr int kSwHide = 0;

// The game fills this record itself, so the order and the widths of the fields are fixed. Several
// are never read here and only keep the later ones at their offsets.
struct WndClass {
    uint32_t style;
    WindowProc windowProc;
    int32_t classExtra;
    int32_t windowExtra;
    HMODULE instance;
    HANDLE icon;
    HANDLE cursor;
    HANDLE background;
    const char* menuName;
    const char* className;
};
// Ten fields of 4 bytes, which holds only where pointers have 32 bits.
static_assert(sizeof(WndClass) == 40);

// The plain record sits whole between two extra fields, 4 + 40 + 4 = 48 bytes, so RegisterClassExA
// can pass on the address of its middle.
struct WndClassEx {
    uint32_t size;
    WndClass common;
    HANDLE smallIcon;
};
static_assert(sizeof(WndClassEx) == 48);

// The game provides the memory for this one and BeginPaint fills it: 4 + 4 + 16 + 40 = 64 bytes. A
// larger record would write past the end of the game's own.
struct PaintStruct {
    HDC dc = nullptr;
    BOOL erase = 0;
    Rect area{};
    uint8_t reserved[40] = {};
};
static_assert(sizeof(PaintStruct) == 64);

// The result is an atom, widened because the game may test all of eax.
uint32_t GAME_API RegisterClassA(const WndClass* record) {
    if (record == nullptr) {
        return 0;
    }
    // Only the style, the procedure and the cursor survive; extra bytes, icons, background and
    // menu are ignored.
    return PlatformRegisterClass(record->className, {record->style, record->windowProc, record->cursor});
}

// The size field is not checked, and the small icon is dropped.
uint32_t GAME_API RegisterClassExA(const WndClassEx* record) {
    return record != nullptr ? RegisterClassA(&record->common) : 0;
}

BOOL GAME_API UnregisterClassA(const char* name, HMODULE /*instance*/) {
    return PlatformUnregisterClass(name);
}

// The game's own CreateWindowExA belongs to the game window; this one serves the DLLs that it loads.
HWND GAME_API LibCreateWindowExA(uint32_t exStyle, const char* className, const char* title, uint32_t style,
                                 int x, int y, int width, int height, HWND parent, HANDLE /*menu*/,
                                 HMODULE /*instance*/, void* /*parameter*/) {
    // An atom is a small number in place of a pointer, so printing it as a string would read from
    // a bad address.
    LogPrintf("libraries: a window of class %s", IsOrdinal(className) ? "(atom)" : className);
    return PlatformCreateWindowEx({exStyle, className, title, style, {x, y}, {width, height}, parent});
}

BOOL GAME_API DestroyWindow(HWND hwnd) {
    LogPrintf("game: DestroyWindow (from %p)",
              PointerAt(RealReturnAddress(AddressOf(__builtin_return_address(0)))));
    return PlatformDestroyWindow(hwnd);
}

// Any command but 0 simply shows the window, so 3 (maximize) and 6 (minimize) do the same as 5
// (show).
BOOL GAME_API ShowWindow(HWND hwnd, int command) { return PlatformShowWindow(hwnd, command != kSwHide); }
BOOL GAME_API UpdateWindow(HWND hwnd) { return PlatformUpdateWindow(hwnd); }
HWND GAME_API SetFocus(HWND hwnd) { return PlatformSetFocus(hwnd); }
HANDLE GAME_API SetCursor(HANDLE cursor) { return PlatformSetCursor(cursor); }
// Tells the game that the window has no menu.
HANDLE GAME_API GetMenu(HWND /*hwnd*/) { return nullptr; }
int GAME_API GetSystemMetrics(int index) { return PlatformGetSystemMetrics(index); }

uint32_t GAME_API GetWindowLongA(HWND hwnd, int index) { return PlatformGetWindowLong(hwnd, index); }

uint32_t GAME_API SetWindowLongA(HWND hwnd, int index, uint32_t value) {
    return PlatformSetWindowLong(hwnd, index, value);
}

uint32_t GAME_API SetClassLongA(HWND hwnd, int index, uint32_t value) {
    return PlatformSetClassLong(hwnd, index, value);
}

// What counts is that PlatformBeginPaint marks the window as painted, which ends its WM_PAINT
// messages. The device context is null, both in the record and as the result, so there is nothing
// to draw on through GDI.
HDC GAME_API BeginPaint(HWND hwnd, PaintStruct* paint) {
    StoreIfAsked(paint, PaintStruct{.area = PlatformBeginPaint(hwnd)});
    return nullptr;
}

// BeginPaint has already settled the paint request, so this only reports success.
BOOL GAME_API EndPaint(HWND /*hwnd*/, const PaintStruct* /*paint*/) { return 1; }

BOOL GAME_API TranslateMessage(const Msg* msg) { return msg != nullptr && PlatformTranslateMessage(*msg); }

uint32_t GAME_API DispatchMessageA(const Msg* msg) {
    return msg != nullptr ? PlatformDispatchMessage(*msg) : 0;
}

// The fourth argument is dropped because the default handling looks only at the message and
// wParam. The result is 0 for every message.
uint32_t GAME_API DefWindowProcA(HWND hwnd, uint32_t message, uint32_t wParam, uint32_t /*lParam*/) {
    return PlatformDefWindowProc(hwnd, message, wParam);
}

void GAME_API PostQuitMessage(int exitCode) {
    LogPrintf("game: quits (code %d)", exitCode);
    PlatformPostQuitMessage(exitCode);
}

int GAME_API MessageBoxA(HWND owner, const char* text, const char* caption, uint32_t type) {
    // Both strings are replaced before the log line below, which prints them with %s and needs
    // real strings.
    text = text != nullptr ? text : "";
    caption = caption != nullptr ? caption : "";
    LogPrintf("game: message box \"%s\": %s", caption, text);
    return PlatformMessageBox(owner, text, caption, type);
}

BOOL GAME_API SetRect(Rect* rect, int left, int top, int right, int bottom) {
    StoreIfAsked(rect, Rect{left, top, right, bottom});
    // A null rectangle is reported as failure.
    return rect != nullptr;
}

// Windows are sized by their client areas, so there is no frame to allow for.
BOOL GAME_API AdjustWindowRect(const Rect* rect, uint32_t /*style*/, BOOL /*menu*/) {
    // The rectangle stays as it is: a client area of 800 by 600 also asks for a window of 800 by
    // 600.
    return rect != nullptr;
}

BOOL GAME_API AdjustWindowRectEx(const Rect* rect, uint32_t /*style*/, BOOL /*menu*/, uint32_t /*exStyle*/) {
    return rect != nullptr;
}

}  // namespace

// The functions above are in an unnamed namespace, so other code reaches them only through these
// entries. A new one has no effect until it is listed.
void RegisterUser32Apis() {
    RegisterApis("USER32.dll", {
                                   {"RegisterClassExA", RegisterClassExA},
                                   {"ShowWindow", ShowWindow},
                                   {"UpdateWindow", UpdateWindow},
                                   {"SetFocus", SetFocus},
                                   {"DestroyWindow", DestroyWindow},
                                   {"GetWindowLongA", GetWindowLongA},
                                   {"SetClassLongA", SetClassLongA},
                                   {"GetMenu", GetMenu},
                                   {"BeginPaint", BeginPaint},
                                   {"EndPaint", EndPaint},
                                   {"TranslateMessage", TranslateMessage},
                                   {"DispatchMessageA", DispatchMessageA},
                                   {"DefWindowProcA", DefWindowProcA},
                                   {"PostQuitMessage", PostQuitMessage},
                                   {"SetCursor", SetCursor},
                                   {"MessageBoxA", MessageBoxA},
                                   {"SetRect", SetRect},
                                   {"GetSystemMetrics", GetSystemMetrics},
                                   {"AdjustWindowRect", AdjustWindowRect},
                                   {"AdjustWindowRectEx", AdjustWindowRectEx},
                                   {"RegisterClassA", RegisterClassA},
                                   {"UnregisterClassA", UnregisterClassA},
                                   {"SetWindowLongA", SetWindowLongA},
                               });
    // Filed under a module name of its own, so it does not replace the entry that the game itself
    // uses.
    RegisterApi("lib:USER32.dll", "CreateWindowExA", LibCreateWindowExA);
}

}  // namespace vantral
