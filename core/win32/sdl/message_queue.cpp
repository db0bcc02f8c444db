/*
 * Keeps posted messages in order and hands them out by filter. A peek pumps SDL first, then
 * searches the queue, and only then makes up a paint message. Translating a key press posts a
 * further character message, and dispatching passes a message on to PlatformSendMessage.
 */
#include "core/win32/sdl/message_queue.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <deque>
#include <mutex>

#include "core/win32/sdl/event_pump.h"
#include "core/win32/sdl/keyboard.h"
#include "core/win32/sdl/mouse.h"
#include "core/win32/sdl/virtual_keys.h"
#include "core/win32/sdl/window.h"
#include "core/win32/sdl/window_table.h"

namespace vantral {
namespace {

// Guards messageQueue at each access. It is not recursive, so nothing that posts may run while it
// is held; the pump runs before it is taken.
std::mutex queueMutex;
std::deque<Msg> messageQueue;

// Milliseconds cut to 32 bits, which wrap to 0 after about 49.7 days.
uint32_t MessageTime() { return static_cast<uint32_t>(SDL_GetTicks()); }

bool Passes(const MessageFilter& filter, HWND hwnd, uint32_t message) {
    const bool anyMessage = filter.first == 0 && filter.last == 0;
    return (filter.hwnd == nullptr || filter.hwnd == hwnd) &&
           (anyMessage || (message >= filter.first && message <= filter.last));
}

// Takes the oldest message that passes and leaves earlier ones in place. The copy is made before
// the erase, which would invalidate the reference.
std::optional<Msg> FindQueuedMessage(const MessageFilter& filter, bool remove) {
    const std::lock_guard lock(queueMutex);
    const auto found = std::ranges::find_if(
        messageQueue, [&filter](const Msg& msg) { return Passes(filter, msg.hwnd, msg.message); });
    if (found == messageQueue.end()) {
        return std::nullopt;
    }
    const Msg msg = *found;
    if (remove) {
        messageQueue.erase(found);
    }
    return msg;
}

// The message is never queued and needsPaint is not cleared here, so peeks can return it again
// until the window no longer needs painting, even when asked to remove it.
std::optional<Msg> FindPaintMessage(const MessageFilter& filter) {
    const WindowRef unpainted = FirstWindowWhere([&filter](const Win32Window& window) {
        return window.visible && window.needsPaint && Passes(filter, window.hwnd, kWmPaint);
    });
    if (!unpainted) {
        return std::nullopt;
    }
    return Msg{.hwnd = unpainted->hwnd, .message = kWmPaint, .time = MessageTime()};
}

std::optional<uint8_t> CharacterOfPress(const Msg& press) {
    switch (press.wParam) {
    case kVkBack:
    case kVkTab:
    case kVkReturn:
    case kVkEscape: return press.wParam;
    default:
        // The cast keeps the eight bits of the scan code and drops the flags above them. The
        // modifiers are those held now, not when the key was pressed.
        const ScanCode scan{static_cast<uint8_t>(press.lParam >> kKeyScanCodeShift),
                            (press.lParam & kKeyExtended) != 0};
        return CharacterOfKey(scan, SDL_GetModState());
    }
}

}  // namespace

void PlatformPostMessage(HWND hwnd, uint32_t message, uint32_t wParam, uint32_t lParam) {
    const Msg msg{hwnd, message, wParam, lParam, MessageTime(), RealPointerPosition()};
    const std::lock_guard lock(queueMutex);
    // Only the last message is compared, so moves never merge across a click: move, move, click,
    // move is kept as move, click, move.
    if (message == kWmMouseMove && !messageQueue.empty() && messageQueue.back().message == kWmMouseMove &&
        messageQueue.back().hwnd == hwnd) {
        messageQueue.back() = msg;
    } else {
        messageQueue.push_back(msg);
    }
}

void PlatformPostQuitMessage(int exitCode) { PlatformPostMessage(nullptr, kWmQuit, exitCode, 0); }

std::optional<Msg> PlatformPeekMessage(const MessageFilter& filter, bool remove) {
    SdlPumpEvents();
    const std::optional<Msg> queued = FindQueuedMessage(filter, remove);
    return queued ? queued : FindPaintMessage(filter);
}

bool PlatformTranslateMessage(const Msg& msg) {
    if (msg.message != kWmKeyDown && msg.message != kWmSysKeyDown) {
        return false;
    }
    const std::optional<uint8_t> character = CharacterOfPress(msg);
    if (character) {
        // The character joins the end of the queue, behind messages that are already waiting.
        PlatformPostMessage(msg.hwnd, msg.message == kWmKeyDown ? kWmChar : kWmSysChar, *character,
                            msg.lParam);
    }
    return character.has_value();
}

uint32_t PlatformDispatchMessage(const Msg& msg) {
    return PlatformSendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

void DropMessagesOf(HWND hwnd) {
    const std::lock_guard lock(queueMutex);
    std::erase_if(messageQueue, [hwnd](const Msg& msg) { return msg.hwnd == hwnd; });
}

}  // namespace vantral
