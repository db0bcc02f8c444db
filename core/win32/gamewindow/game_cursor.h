// The cursor as the game sees it, in game units. In menus it follows the real pointer. In missions the
// game reads it and puts it back to a centre every frame; that is recognised as mouse-look, in which the
// mouse's own movement drives the cursor and the real pointer is held.
// Everything here belongs to the thread of the game's window.
#pragma once

#include <optional>

#include "core/win32/types.h"

namespace vantral {

// The game's GetCursorPos and SetCursorPos. `caller` is for the log.
Point GameGetCursorPos();
bool GameSetCursorPos(Point position, const void* caller);

PointF GetVirtualCursor();

// The real pointer's game position. The cursor stays as it is.
PointF SyncVirtualCursor();

// Moves the real pointer and the cursor, as far as the window's edges, and tells the game.
void MovePointerToGame(PointF game);

// In mouse-look, where that is allowed, only the cursor moves; otherwise the real pointer does too.
void MoveVirtualCursorBy(PointF movement, bool lookAllowed);

// Moves the pointer to where the game last set it.
void MovePointerToSaved();

// Takes the mouse's movement into account, then puts the pointer back in the middle of the window.
void RecentrePointer();

// The game is told of a pointer in the bars as if it were at the picture's edge. For a point close to
// that last report, this is how far away the pointer really is.
std::optional<PointF> MouseLookOffset(Point game);

// Moves the mouse by program. False when SDL refused the motion and it was counted directly.
bool AddRawMouseDelta(Point motion);

// The rest serves the window procedure.

void StartRawMouse(HWND hwnd);
void ReceiveRawMouseMotion();
void ReleasePointerAfterMouseLook();

// False for a mouse move that Vantral or the game's centring caused.
bool IsPlayersMouseMove(Point client);

// The game position to pass on for a pointer message.
Point ReportPointer(Point client);

}  // namespace vantral
