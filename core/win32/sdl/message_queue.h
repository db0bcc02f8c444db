// The one message queue that all windows and threads share.
#pragma once

#include <cstdint>
#include <optional>

#include "core/win32/sdl/messages.h"

namespace vantral {

// Any thread may post. A mouse move replaces one for the same window at the end of the queue.
void PlatformPostMessage(HWND hwnd, uint32_t message, uint32_t wParam, uint32_t lParam);
void PlatformPostQuitMessage(int exitCode);

// The defaults let every message through.
struct MessageFilter {
    HWND hwnd = nullptr;
    uint32_t first = 0;
    uint32_t last = 0;
};

// Pumps SDL's events first. When nothing queued passes the filter, a window that needs it gets WM_PAINT.
std::optional<Msg> PlatformPeekMessage(const MessageFilter& filter, bool remove);

// Posts the character that a key press types, if it types one.
bool PlatformTranslateMessage(const Msg& msg);

uint32_t PlatformDispatchMessage(const Msg& msg);

void DropMessagesOf(HWND hwnd);

}  // namespace vantral
