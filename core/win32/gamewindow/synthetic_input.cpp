/*
 * Posts made-up key and click messages to the game window and counts them, so that the window
 * procedure can tell them from the player's own. Timed presses are kept in a list until
 * ReleaseDueKeys, which has to be called regularly, posts their releases.
 */
#include "core/win32/gamewindow/synthetic_input.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "core/platform/clock.h"
#include "core/win32/gamewindow/game_window.h"
#include "core/win32/sdl/keyboard.h"
#include "core/win32/sdl/message_queue.h"
#include "core/win32/sdl/mouse.h"
#include "core/win32/sdl/virtual_keys.h"
#include "core/win32/sdl/window_geometry.h"

namespace vantral {
namespace {

struct TimedKeyPress {
    int virtualKey;
    uint32_t due;
};

// Posted, and not yet seen by the window procedure.
std::atomic<int> pendingKeys = 0;
std::atomic<int> pendingClicks = 0;

std::vector<TimedKeyPress> timedPresses;

// The keys of the block beside the keypad, which share their scan codes with it.
bool IsNavigationKey(int virtualKey) {
    // Page Up to Down is one unbroken run of codes that also holds Page Down, End, Home and the
    // other arrows.
    return (virtualKey >= kVkPrior && virtualKey <= kVkDown) || virtualKey == kVkInsert ||
           virtualKey == kVkDelete;
}

// The test and the decrement are separate steps, which is enough only while a single thread takes
// from the counter.
bool TakeOne(std::atomic<int>& pending) {
    if (pending == 0) {
        return false;
    }
    --pending;
    return true;
}

}  // namespace

void PostGameKey(int virtualKey, bool down) {
    if (CooperativeWindow() == nullptr) {
        return;
    }
    const ScanCode scan{PlatformVirtualKeyToScanCode(virtualKey), IsNavigationKey(virtualKey)};
    // Counted before it is posted, so the message cannot arrive ahead of its count.
    ++pendingKeys;
    PlatformPostMessage(CooperativeWindow(), down ? kWmKeyDown : kWmKeyUp, virtualKey,
                        KeyParameter(scan, down) | kKeySynthetic);
}

void PostGameMouseButton(bool down) {
    if (CooperativeWindow() == nullptr) {
        return;
    }
    const Point pointer = PlatformGetCursorPos();
    ++pendingClicks;
    PlatformPostMessage(CooperativeWindow(), down ? kWmLButtonDown : kWmLButtonUp, down ? kMkLButton : 0,
                        PackPoint(PlatformScreenToClient(CooperativeWindow(), pointer).value_or(pointer)));
}

void PressGameKeyFor(int virtualKey, uint32_t milliseconds, uint32_t now) {
    const auto held = std::ranges::find(timedPresses, virtualKey, &TimedKeyPress::virtualKey);
    // A key already held gets no second key-down, only a later end. Pressed for 250 ms at 1000 it
    // is due at 1250; a second press at 1100 moves that to 1500.
    if (held != timedPresses.end()) {
        held->due += milliseconds;
        return;
    }
    PostGameKey(virtualKey, true);
    timedPresses.push_back({virtualKey, now + milliseconds});
}

void ReleaseDueKeys(uint32_t now) {
    const auto isDue = [now](const TimedKeyPress& press) { return ClockReached(now, press.due); };
    for (const TimedKeyPress& press : timedPresses) {
        if (isDue(press)) {
            PostGameKey(press.virtualKey, false);
        }
    }
    // Removed only after the releases are posted, so each press is released once.
    std::erase_if(timedPresses, isDue);
}

bool TakePendingKey() { return TakeOne(pendingKeys); }
bool TakePendingClick() { return TakeOne(pendingClicks); }
bool IsClickPending() { return pendingClicks > 0; }

}  // namespace vantral
