/*
 * Stands in for the USER32 calls through which the game learns about its window, the pointer and
 * its messages. For the game window the answers describe a window of the display mode's size at
 * the screen's origin; other windows get the platform's real answers. RegisterUser32WindowApis
 * puts these functions in the table under their USER32 names.
 */
#include "core/win32/gamewindow/window_apis.h"

#include <optional>

#include "core/game/api_table.h"
#include "core/game/runtime/transitions.h"
#include "core/platform/module.h"
#include "core/win32/gamewindow/game_cursor.h"
#include "core/win32/gamewindow/game_window.h"
#include "core/win32/gamewindow/listeners.h"
#include "core/win32/geometry.h"
#include "core/win32/sdl/message_queue.h"
#include "core/win32/sdl/window.h"
#include "core/win32/sdl/window_geometry.h"

namespace vantral {
namespace {

constexpr uint32_t kPmRemove = 1;

// The null test matters before a game window exists: CooperativeWindow() is null then too, and a
// null handle would match it.
bool IsGameWindow(HWND hwnd) { return hwnd != nullptr && hwnd == CooperativeWindow(); }

Rect DisplayModeRect() { return WholeRect(pictureListener->DisplayMode()); }

// Turns an optional answer into the USER32 form, a record filled in and a result of 1. With no
// answer or nowhere to put it, the result is 0 and the caller's record is left untouched.
template <typename Record>
BOOL Deliver(const std::optional<Record>& answer, Record* out) {
    if (!answer || out == nullptr) {
        return 0;
    }
    *out = *answer;
    return 1;
}

BOOL GAME_API GetCursorPos(Point* point) {
    return point != nullptr && Deliver<Point>(GameGetCursorPos(), point);
}

BOOL GAME_API SetCursorPos(int x, int y) {
    // The return address has to be taken in this function, which the game calls directly; in a
    // helper it would point back into this code.
    return GameSetCursorPos({x, y}, PointerAt(RealReturnAddress(AddressOf(__builtin_return_address(0)))));
}

// The game calls this in every loop that it has, so it is where Vantral's own work for each frame is done.
BOOL GAME_API PeekMessageA(Msg* msg, HWND hwnd, uint32_t first, uint32_t last, uint32_t flags) {
    // Both run before the queue is read, and on each call, even when no message is waiting.
    pictureListener->PresentPendingPrimary();
    windowInputListener->ControllerFrame();
    return Deliver(PlatformPeekMessage({hwnd, first, last}, (flags & kPmRemove) != 0), msg);
}

BOOL GAME_API ClientToScreen(HWND hwnd, Point* point) {
    // Client and screen coordinates are the same for a window at the origin, so for the game
    // window the point stays as it is and the call succeeds.
    return point != nullptr && (IsGameWindow(hwnd) || Deliver(PlatformClientToScreen(hwnd, *point), point));
}

BOOL GAME_API ScreenToClient(HWND hwnd, Point* point) {
    return point != nullptr && (IsGameWindow(hwnd) || Deliver(PlatformScreenToClient(hwnd, *point), point));
}

BOOL GAME_API GetClientRect(HWND hwnd, Rect* rect) {
    // The game window gets the display mode, say 640x480, however large its real client area is.
    return Deliver(IsGameWindow(hwnd) ? DisplayModeRect() : PlatformGetClientRect(hwnd), rect);
}

BOOL GAME_API GetWindowRect(HWND hwnd, Rect* rect) {
    return Deliver(IsGameWindow(hwnd) ? DisplayModeRect() : PlatformGetWindowRect(hwnd), rect);
}

BOOL GAME_API SetWindowPos(HWND hwnd, int32_t insertAfter, int x, int y, int width, int height,
                           uint32_t flags) {
    // The game can still change the order and visibility of its window, but not the size and place
    // that SizeGameWindow gave it.
    const uint32_t fixed = IsGameWindow(hwnd) ? kSwpNoSize | kSwpNoMove : 0;
    return PlatformSetWindowPos(hwnd, insertAfter, {x, y}, {width, height}, flags | fixed);
}

HWND GAME_API CreateWindowExA(uint32_t exStyle, const char* className, const char* title, uint32_t style,
                              int x, int y, int width, int height, HWND parent, HANDLE /*menu*/,
                              HMODULE /*instance*/, void* /*parameter*/) {
    // Only a top-level window with a title is renamed. A child window keeps its text, which may be
    // something it shows.
    if (parent == nullptr && title != nullptr) {
        title = "Vantral";
    }
    return PlatformCreateWindowEx({exStyle, className, title, style, {x, y}, {width, height}, parent});
}

HANDLE GAME_API LoadIconA(HMODULE /*instance*/, const char* /*name*/) { return PlatformStockIcon(); }
HANDLE GAME_API LoadCursorA(HMODULE /*instance*/, const char* /*name*/) { return PlatformStockCursor(); }

HANDLE GAME_API LoadImageA(HMODULE /*instance*/, const char* /*name*/, uint32_t /*type*/, int /*width*/,
                           int /*height*/, uint32_t /*flags*/) {
    return PlatformStockImage();
}

}  // namespace

void RegisterUser32WindowApis() {
    RegisterApis("USER32.dll", {
                                   {"GetCursorPos", GetCursorPos},
                                   {"PeekMessageA", PeekMessageA},
                                   {"SetCursorPos", SetCursorPos},
                                   {"ClientToScreen", ClientToScreen},
                                   {"ScreenToClient", ScreenToClient},
                                   {"GetClientRect", GetClientRect},
                                   {"GetWindowRect", GetWindowRect},
                                   {"SetWindowPos", SetWindowPos},
                                   {"CreateWindowExA", CreateWindowExA},
                                   {"LoadIconA", LoadIconA},
                                   {"LoadCursorA", LoadCursorA},
                                   {"LoadImageA", LoadImageA},
                               });
}

}  // namespace vantral
