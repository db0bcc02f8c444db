/*
 * Stands between the game and the real pointer, keeping a position in game units that the game
 * reads and sets. Each read first goes through UpdateMouseLook, which steers the go-code menu,
 * adds movement for mouse-look or follows the real pointer. The game's own centring calls are the
 * sign of mouse-look: it counts as active for a short time after each. Raw motion gathers in
 * rawMouse between reads, and the functions share the state in `cursor`.
 */
#include "core/win32/gamewindow/game_cursor.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "core/platform/clock.h"
#include "core/platform/log.h"
#include "core/platform/settings.h"
#include "core/win32/gamewindow/game_coordinates.h"
#include "core/win32/gamewindow/game_window.h"
#include "core/win32/gamewindow/listeners.h"
#include "core/win32/gamewindow/mouse_smoother.h"
#include "core/win32/gamewindow/synthetic_input.h"
#include "core/win32/geometry.h"
#include "core/win32/sdl/message_queue.h"
#include "core/win32/sdl/mouse.h"
#include "core/win32/sdl/window.h"
#include "core/win32/sdl/window_geometry.h"

namespace vantral {
namespace {

// How long after the game's last centring mouse-look lasts. A stick is given longer, so that a slow frame
// does not turn looking into a jump of the pointer.
constexpr uint32_t kMouseLookMillis = 250;
constexpr uint32_t kStickLookMillis = 1000;

// In game units, how far from the reported position the game may draw its pointer.
constexpr int kPointerReach = 4;

struct Centring {
    Point position;
    uint32_t time;
};

// MouseLookOffset uses the pair to find how far clamping and rounding moved the pointer.
struct PointerReport {
    Point reported;    // Within the display mode.
    PointF requested;  // Where the pointer really was.
};

struct GameCursor {
    // May lie outside the display mode during mouse-look or over the bars. Clamping applies to
    // what is reported, not to this value.
    PointF position{kDefaultDisplayMode.width / 2.0, kDefaultDisplayMode.height / 2.0};
    std::optional<Centring> lastCentring{};
    std::optional<PointerReport> lastReport{};
    std::optional<Point> knownPointer{};  // On the screen; movement counts from here.
    Point placedPointer{};                // In the client area, where MovePointerToGame last put it.
    // Set by the first step of mouse-look and cleared by FollowPointer, so that Look can tell when
    // it begins.
    bool looking = false;
    MouseSmoother smoother{};
};

// `received` stays set after the first raw motion. `holdWanted` is what was last asked of the
// platform, and `held` is whether it was granted.
struct RawMouse {
    bool available = false;
    bool received = false;
    Point unusedMotion{};
    bool holdWanted = false;
    bool held = false;
};

GameCursor cursor;
RawMouse rawMouse;

bool CentredWithin(uint32_t milliseconds) {
    // The unsigned difference stays right when the clock wraps: from 0xFFFFFFF6 to 5 is 15 ms.
    return cursor.lastCentring && ClockMillis() - cursor.lastCentring->time < milliseconds;
}

bool MouseLookActive() { return settings.mouseLookRaw != 0 && CentredWithin(kMouseLookMillis); }

// If the platform cannot convert, the point is used as it is.
Point ToClient(Point screen) { return PlatformScreenToClient(CooperativeWindow(), screen).value_or(screen); }
Point ToScreen(Point client) { return PlatformClientToScreen(CooperativeWindow(), client).value_or(client); }
PointF ScreenToGame(Point screen) { return WindowToGameCoords(ToPointF(ToClient(screen))); }

// Moving the pointer by program must not count as the player's movement.
bool PlacePointer(Point client) {
    cursor.knownPointer = ToScreen(client);
    return PlatformSetCursorPos(*cursor.knownPointer);
}

// Calls the platform only when the wish changes, since this runs at each read of the pointer. The
// wish is stored even if the platform refuses, so a refusal is not retried until the wish changes
// again.
void SetMouseLookCapture(bool want) {
    static LogLimit logLimit(40);
    const bool hold = want && settings.rawMouse != 0 && rawMouse.available;
    if (std::exchange(rawMouse.holdWanted, hold) == hold) {
        return;
    }
    const bool done = PlatformSetRelativeMouse(CooperativeWindow(), hold);
    rawMouse.held = hold && done;
    if (done && logLimit.Take()) {
        LogPrintf("mouse: pointer %s", hold ? "held (mouse-look)" : "released");
    }
}

// Clamps a game position into the display mode, and remembers that the game was told so.
Point SetVirtualCursor(PointF requested) {
    const Size mode = pictureListener->DisplayMode();
    // In a mode 640 wide, 700.3 is reported as 639 and -5 as 0. The lower limit is applied last,
    // so a mode of width 0 still gives 0.
    const Point reported = Rounded({std::max(std::min(requested.x, mode.width - 1.0), 0.0),
                                    std::max(std::min(requested.y, mode.height - 1.0), 0.0)});
    cursor.lastReport = {reported, requested};
    return reported;
}

void AddRawMotion(Point motion) {
    rawMouse.unusedMotion = rawMouse.unusedMotion + motion;
    rawMouse.received = true;
}

void DiscardMovement() {
    rawMouse.unusedMotion = {};
    cursor.smoother = {};
}

// The mouse's raw motion where there is such, and otherwise how far the pointer has travelled.
Point TakeMovement(Point pointer) {
    // Emptied even when the pointer's travel is used instead, or old motion would pile up and come
    // out later as a jump.
    const Point raw = std::exchange(rawMouse.unusedMotion, {});
    if (!cursor.knownPointer) {
        return {};
    }
    return settings.rawMouse != 0 && rawMouse.received ? raw : pointer - *cursor.knownPointer;
}

// Hands the movement on as a fraction of the client area, so 96 pixels in a window 1920 wide count
// as 0.05. The game's own position does not change meanwhile.
void SteerGoCodeMenu(Point pointer) {
    const Point movement = TakeMovement(pointer);
    DiscardMovement();
    if (movement != Point{}) {
        const Size client = GameWindowClientSize();
        windowInputListener->MoveGoCodePointer(
            {static_cast<double>(movement.x) / std::max(client.width, 1),
             static_cast<double>(movement.y) / std::max(client.height, 1)});
    }
    SetMouseLookCapture(true);
}

void Look(Point pointer) {
    SetMouseLookCapture(true);
    // On the first step, raw motion from before mouse-look and the smoother's old state are
    // dropped, so the view does not jerk.
    if (!std::exchange(cursor.looking, true)) {
        DiscardMovement();
    }
    Point movement = TakeMovement(pointer);
    if (windowInputListener->GameMapShown()) {
        // While the map is shown, only sideways movement counts.
        movement.y = 0;
    }
    const PointF scaled = ToPointF(movement) * settings.mouseLookScale;
    cursor.position = cursor.position + cursor.smoother.Step(scaled, settings.mouseSmoothing, ClockMicros());
}

void FollowPointer(Point pointer) {
    SetMouseLookCapture(false);
    cursor.looking = false;
    // The pointer's position already contains this motion. Kept, it would be counted again when
    // mouse-look starts.
    DiscardMovement();
    cursor.position = ScreenToGame(pointer);
}

void UpdateMouseLook(Point pointer) {
    if (windowInputListener->GoCodeMenuOpen()) {
        SteerGoCodeMenu(pointer);
    } else if (MouseLookActive() && cursor.knownPointer) {
        Look(pointer);
    } else {
        FollowPointer(pointer);
    }
    // Comes last, because the branches above measure movement from the previous position.
    cursor.knownPointer = pointer;
}

void LogRead(Point answer, Point pointer) {
    static LogLimit logLimit(300);
    static std::optional<Point> lastAnswer;
    // The limit is asked last, so repeated answers do not use it up.
    if (settings.logLevel > 1 && std::exchange(lastAnswer, answer) != answer && logLimit.Take()) {
        LogPrintf("mouse: game GetCursorPos %d,%d (real %d,%d)", answer.x, answer.y, pointer.x, pointer.y);
    }
}

void LogCentring(Point position, const void* caller) {
    static LogLimit logLimit(200);
    if (settings.logLevel > 1 && logLimit.Take()) {
        LogPrintf("mouse: game SetCursorPos %d,%d (from %p)", position.x, position.y, caller);
    }
    // True for the first centring alone, provided that the caller stores lastCentring after this
    // call.
    if (!cursor.lastCentring) {
        LogPrintf("mouse-look: the game centres the pointer at %d,%d", position.x, position.y);
    }
}

// The pointer may leave the picture for the bars around it.
PointF ClampToWindow(PointF game) {
    const Size mode = pictureListener->DisplayMode();
    PointF least{};
    PointF most = ToPointF({mode.width - 1, mode.height - 1});
    if (const Size client = GameWindowClientSize(); client.width > 1 && client.height > 1) {
        const PointF first = WindowToGameCoords({});
        const PointF last = WindowToGameCoords(ToPointF({client.width - 1, client.height - 1}));
        least = {std::min(least.x, first.x), std::min(least.y, first.y)};
        most = {std::max(most.x, last.x), std::max(most.y, last.y)};
    }
    return {std::min(std::max(game.x, least.x), most.x), std::min(std::max(game.y, least.y), most.y)};
}

}  // namespace

// Without a game window, the real pointer is returned untouched.
Point GameGetCursorPos() {
    const Point pointer = PlatformGetCursorPos();
    if (CooperativeWindow() == nullptr) {
        return pointer;
    }
    UpdateMouseLook(pointer);
    // Decided after the update. Mouse-look and the menu get the position unclamped, since a limit
    // at the picture's edge would swallow movement.
    const bool unbounded = MouseLookActive() || windowInputListener->GoCodeMenuOpen();
    const Point answer = unbounded ? Rounded(cursor.position) : SetVirtualCursor(cursor.position);
    LogRead(answer, pointer);
    return answer;
}

// Starts or prolongs mouse-look. If the position is 330.4 and the game centres at 320, the new
// position is 330.4 - 330 + 320 = 320.4.
bool GameSetCursorPos(Point position, const void* caller) {
    if (CooperativeWindow() == nullptr) {
        return PlatformSetCursorPos(position);
    }
    // While a key is being chosen, the call reports success but moves nothing.
    if (windowInputListener->RemapWaitingForKey()) {
        return true;
    }
    LogCentring(position, caller);
    cursor.lastCentring = {position, ClockMillis()};
    // The fraction that scaling or smoothing left is kept, or slow movement would be lost.
    cursor.position = cursor.position - ToPointF(Rounded(cursor.position)) + ToPointF(position);
    return PlacePointer(Truncated(GameToWindowCoords(cursor.position)));
}

PointF GetVirtualCursor() { return cursor.position; }

// Despite its name it stores nothing: it returns where the real pointer is in game units, or the
// kept position when there is no window.
PointF SyncVirtualCursor() {
    return CooperativeWindow() != nullptr ? ScreenToGame(PlatformGetCursorPos()) : cursor.position;
}

void MovePointerToGame(PointF game) {
    if (CooperativeWindow() == nullptr) {
        return;
    }
    cursor.position = ClampToWindow(game);
    // Kept so that IsPlayersMouseMove can tell the message posted below from the player's own
    // movement.
    cursor.placedPointer = Rounded(GameToWindowCoords(cursor.position));
    PlacePointer(cursor.placedPointer);
    // The message carries the left button while a click is pending, so the game sees the move as
    // part of it.
    PlatformPostMessage(CooperativeWindow(), kWmMouseMove, IsClickPending() ? kMkLButton : 0,
                        PackPoint(cursor.placedPointer));
}

// During mouse-look the movement is added to the position directly, without scaling or smoothing,
// and the next read reports it. Otherwise the real pointer is moved from where it is now.
void MoveVirtualCursorBy(PointF movement, bool lookAllowed) {
    if (lookAllowed && settings.mouseLookRaw != 0 && CentredWithin(kStickLookMillis)) {
        cursor.position = cursor.position + movement;
    } else {
        MovePointerToGame(SyncVirtualCursor() + movement);
    }
}

void MovePointerToSaved() {
    // Does nothing before the first centring or when its x is negative.
    if (cursor.lastCentring && cursor.lastCentring->position.x >= 0) {
        MovePointerToGame(ToPointF(cursor.lastCentring->position));
    }
}

void RecentrePointer() {
    if (CooperativeWindow() == nullptr) {
        return;
    }
    const Point pointer = PlatformGetCursorPos();
    // Movement is taken in before the pointer is put back, or it would be lost. PlacePointer then
    // sets the new starting point, so the jump to the middle does not count.
    UpdateMouseLook(pointer);
    const Size client = GameWindowClientSize();
    const Point middle{client.width / 2, client.height / 2};
    // Without the focus, the pointer is left alone, as it may be in use by another program.
    if (pointer != ToScreen(middle) && PlatformGetFocus() == CooperativeWindow()) {
        PlacePointer(middle);
    }
}

// Gives what to add to a pointer drawn at `game` to reach the real one: reported 639 and requested
// 700.3 give 61.3. Nothing if no position was reported or `game` is more than 4 units from it on
// either axis.
std::optional<PointF> MouseLookOffset(Point game) {
    if (!cursor.lastReport) {
        return std::nullopt;
    }
    const Point distance = game - cursor.lastReport->reported;
    if (std::abs(distance.x) > kPointerReach || std::abs(distance.y) > kPointerReach) {
        return std::nullopt;
    }
    return cursor.lastReport->requested - ToPointF(cursor.lastReport->reported);
}

bool AddRawMouseDelta(Point motion) {
    const bool pushed = PlatformPushMouseMotion(motion);
    if (!pushed) {
        // Added here only when the platform refuses it, so the motion is not lost.
        AddRawMotion(motion);
    }
    return pushed;
}

void StartRawMouse(HWND hwnd) {
    rawMouse.available = PlatformRelativeMouseAvailable(hwnd);
    LogPrintf("mouse: raw input %s", rawMouse.available ? "registered" : "not available");
}

void ReceiveRawMouseMotion() {
    if (const std::optional<Point> motion = PlatformReadMouseMotion()) {
        // Tested before AddRawMotion sets the flag, so the line is logged at the first motion
        // only.
        if (!rawMouse.received) {
            LogPrintf("mouse: raw mouse movement received");
        }
        AddRawMotion(*motion);
    }
}

// FollowPointer lets the pointer go too, but only when the pointer is read. This covers a game
// that has stopped reading it.
void ReleasePointerAfterMouseLook() {
    if (rawMouse.held && !windowInputListener->GoCodeMenuOpen() && !MouseLookActive()) {
        SetMouseLookCapture(false);
    }
}

// Moves to the place where MovePointerToGame put the pointer do not count, nor do any within 250
// ms of a centring, which may come from the centring itself.
bool IsPlayersMouseMove(Point client) {
    return client != cursor.placedPointer && !CentredWithin(kMouseLookMillis);
}

// During mouse-look the given point is ignored. Otherwise the result is also remembered as the
// last report, which MouseLookOffset relies on.
Point ReportPointer(Point client) {
    return MouseLookActive() ? Rounded(cursor.position)
                             : SetVirtualCursor(WindowToGameCoords(ToPointF(client)));
}

}  // namespace vantral
