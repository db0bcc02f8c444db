// For tests of the window back end: a window that records what its procedure receives.
#pragma once

#include <gmock/gmock.h>

#include <cstdlib>
#include <functional>
#include <ostream>

#include "core/win32/sdl/message_queue.h"
#include "core/win32/sdl/window.h"
#include "core/win32/sdl/window_class.h"
#include "tests/support/game_folder.h"

namespace vantral {

struct Received {
    uint32_t message;
    uint32_t wParam = 0;
    uint32_t lParam = 0;

    bool operator==(const Received&) const = default;
};

inline void PrintTo(const Received& received, std::ostream* stream) {
    *stream << std::hex << "{0x" << received.message << ", 0x" << received.wParam << ", 0x" << received.lParam
            << "}";
}

inline void PrintTo(Point point, std::ostream* stream) { *stream << point.x << "," << point.y; }
inline void PrintTo(PointF point, std::ostream* stream) { *stream << point.x << "," << point.y; }

// SDL starts once in a process, so each test needs a process of its own, as CTest gives it.
class WindowTest : public GameFolderTest {
protected:
    using Messages = std::vector<Received>;

    explicit WindowTest(const char* videoDriver = "offscreen") { setenv("SDL_VIDEO_DRIVER", videoDriver, 1); }

    // Without a title it has no SDL window, which spares loading OpenGL.
    static HWND Open(const char* title = nullptr, uint32_t classStyle = 0) {
        PlatformRegisterClass("Recorder", {classStyle, Record});
        return PlatformCreateWindowEx({.className = "Recorder", .title = title});
    }

    // Runs a message loop until it is idle, and gives all that was received since the last call.
    static Messages Dispatch() {
        while (const std::optional<Msg> msg = PlatformPeekMessage({}, true)) {
            PlatformDispatchMessage(*msg);
        }
        return std::exchange(received, {});
    }

    static inline Messages received;
    static inline std::function<void(HWND, uint32_t message)> onMessage;

private:
    static uint32_t GAME_API Record(HWND hwnd, uint32_t message, uint32_t wParam, uint32_t lParam) {
        received.push_back({message, wParam, lParam});
        if (message == kWmPaint) {
            PlatformBeginPaint(hwnd);
        }
        if (onMessage) {
            onMessage(hwnd, message);
        }
        return 0;
    }
};

}  // namespace vantral
