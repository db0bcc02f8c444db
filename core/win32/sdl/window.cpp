/*
 * Implements the Win32 window calls on a table of windows, some of which have an SDL window behind
 * them. Creation finds the registered class, copies it into a new Win32Window and adds that to the
 * table; the other functions look the handle up there and work on the record, and on its SDL
 * window where there is one. Messages sent from here go through the window's Send. Destruction
 * runs in a fixed order, because the window's procedure and the closing listener still need parts
 * of the window on the way.
 */
#include "core/win32/sdl/window.h"

#include <SDL3/SDL.h>

#include <atomic>
#include <utility>

#include "core/platform/code_page.h"
#include "core/platform/ini.h"
#include "core/platform/log.h"
#include "core/platform/module.h"
#include "core/platform/settings.h"
#include "core/win32/geometry.h"
#include "core/win32/sdl/listeners.h"
#include "core/win32/sdl/message_queue.h"
#include "core/win32/sdl/mouse.h"
#include "core/win32/sdl/sdl_start.h"
#include "core/win32/sdl/window_table.h"

namespace vantral {
namespace {

// CW_USEDEFAULT is 0x80000000, which as a signed number is the lowest int32_t.
constexpr int32_t kCwUseDefault = INT32_MIN;
constexpr Size kDefaultWindowSize{640, 480};

constexpr int kGclCursor = -12;
constexpr int kGclStyle = -26;

// Windows uses the low four bits of a WM_SYSCOMMAND's wParam for itself, so they are masked off
// before comparing: 0xF063 becomes 0xF060.
constexpr uint32_t kSysCommandMask = 0xFFF0;
constexpr uint32_t kScClose = 0xF060;

// The handles of the windows without an SDL window.
constexpr uint32_t kHandleBase = 0x5D000000;
constexpr uint32_t kHandleStep = 16;
// The step is added before use, so the first handle is 0x5D000010 and the next 0x5D000020. Being
// atomic, it gives two threads different handles.
std::atomic<uint32_t> lastHandle = kHandleBase;

// WS_CAPTION consists of two bits, 0x00800000 and 0x00400000. A style with just one of them, such
// as a plain border, has no caption, so testing for non-zero would be wrong.
bool HasCaption(uint32_t style) { return (style & kWsCaption) == kWsCaption; }

bool BelongsOnDesktop(const WindowRequest& request) {
    // A null title keeps a window off the desktop, while an empty one does not.
    return request.parent == nullptr && (request.style & kWsChild) == 0 && request.title != nullptr;
}

// The renderer makes its context much later, but the window's visual is chosen now.
void AskForOpenGl() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The window's own framebuffer is not asked for any depth bits.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    if (IniReadInt(SettingsFile(), "Debug", "GLDebug", 0) != 0) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_DEBUG_FLAG);
    }
}

SDL_Window* CreateSdlWindow(const WindowRequest& request) {
    AskForOpenGl();
    // Each dimension falls back by itself, so 800 by 0 becomes 800 by 480. kCwUseDefault is
    // negative and takes the same path.
    const int width = request.size.width > 0 ? request.size.width : kDefaultWindowSize.width;
    const int height = request.size.height > 0 ? request.size.height : kDefaultWindowSize.height;
    const SDL_WindowFlags border = HasCaption(request.style) ? 0 : SDL_WINDOW_BORDERLESS;
    SDL_Window* sdlWindow =
        SDL_CreateWindow(request.title, width, height, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL | border);
    if (sdlWindow == nullptr) {
        LogPrintf("sdl: the window could not be made: %s", SDL_GetError());
        return nullptr;
    }
    // If either coordinate is the default, both are ignored and SDL places the window.
    if (request.position.x != kCwUseDefault && request.position.y != kCwUseDefault) {
        SDL_SetWindowPosition(sdlWindow, request.position.x, request.position.y);
    }
    return sdlWindow;
}

}  // namespace

HWND PlatformCreateWindowEx(const WindowRequest& request) {
    if (!SdlStart()) {
        return nullptr;
    }
    // An atom is a number and not the address of a string, so it must not be read as one.
    const char* className = IsOrdinal(request.className) ? "" : request.className;
    const std::optional<WindowClass> windowClass = FindWindowClass(className);
    if (!windowClass) {
        LogPrintf("sdl: a window of an unknown class (%s)", className);
        return nullptr;
    }

    const auto window = std::make_shared<Win32Window>();
    // The window owns a copy of its class: replacing its procedure or cursor later leaves other
    // windows of the class alone.
    window->windowClass = *windowClass;
    // Visibility lives in the window's own flag, and PlatformGetWindowLong adds the bit back when
    // it is asked for the style.
    window->style = request.style & ~kWsVisible;
    window->exStyle = request.exStyle;
    window->creatorThread = SDL_GetCurrentThreadID();
    if (BelongsOnDesktop(request)) {
        window->sdlWindow = CreateSdlWindow(request);
        if (window->sdlWindow == nullptr) {
            return nullptr;
        }
        window->hwnd = HandleOf(window->sdlWindow);
    } else {
        window->hwnd = PointerAt<WindowHandle>(lastHandle += kHandleStep);
    }
    // Added only once it is complete, so a failed creation leaves nothing in the table.
    AddWindow(window);
    LogPrintf("sdl: window %p (%s%s)", static_cast<void*>(window->hwnd), className,
              window->sdlWindow != nullptr ? "" : ", not shown");
    return window->hwnd;
}

bool PlatformDestroyWindow(HWND hwnd) {
    const WindowRef window = SdlFindWindow(hwnd);
    if (!window) {
        return false;
    }
    // A procedure may answer WM_DESTROY by asking for it again.
    if (std::exchange(window->beingDestroyed, true)) {
        // The nested call reports success and leaves the rest to the outer one.
        return true;
    }
    LogPrintf("sdl: window %p destroyed (called from %p)", static_cast<void*>(hwnd),
              __builtin_return_address(0));
    // Both messages are sent while the window is still in the table, so its procedure can go on
    // using the handle.
    window->Send(kWmDestroy);
    window->Send(kWmNcDestroy);

    // Has to come before the SDL window is taken away, since leaving relative mode still passes
    // that window to SDL.
    if (HoldsRelativeMouse(hwnd)) {
        PlatformSetRelativeMouse(hwnd, false);
    }
    RemoveWindow(hwnd);
    DropMessagesOf(hwnd);
    // Other code may still hold a reference to this window; from here on it finds neither a
    // procedure nor an SDL window in it.
    window->windowClass.windowProc = nullptr;
    if (SDL_Window* sdlWindow = std::exchange(window->sdlWindow, nullptr)) {
        // The listener hears of it while the SDL window still exists, so it can let go of whatever
        // depends on it.
        windowClosingListener->WindowClosing(sdlWindow);
        SDL_DestroyWindow(sdlWindow);
    }
    return true;
}

bool PlatformIsWindow(HWND hwnd) { return SdlFindWindow(hwnd) != nullptr; }

bool PlatformIsWindowOfThisThread(HWND hwnd) {
    const WindowRef window = SdlFindWindow(hwnd);
    return window && window->creatorThread == SDL_GetCurrentThreadID();
}

SDL_Window* SdlWindowOf(HWND hwnd) {
    const WindowRef window = SdlFindWindow(hwnd);
    return window ? window->sdlWindow : nullptr;
}

bool PlatformShowWindow(HWND hwnd, bool show) {
    const WindowRef window = FindDesktopWindow(hwnd);
    if (!window) {
        return false;
    }
    const bool wasVisible = std::exchange(window->visible, show);
    if (!show) {
        SDL_HideWindow(window->sdlWindow);
        return wasVisible;
    }
    SDL_ShowWindow(window->sdlWindow);
    // Only the step from hidden to shown asks for a paint, raises and activates the window and
    // reports its geometry. Showing a visible window again does none of that.
    if (!wasVisible) {
        window->needsPaint = true;
        SDL_RaiseWindow(window->sdlWindow);
        window->SetActive(true);
        window->ReportGeometry();
    }
    return wasVisible;
}

bool PlatformSetWindowTitle(HWND hwnd, std::string_view title) {
    SDL_Window* sdlWindow = SdlWindowOf(hwnd);
    // SDL takes its titles in UTF-8.
    return sdlWindow != nullptr && SDL_SetWindowTitle(sdlWindow, Cp1252ToUtf8(title).c_str());
}

HWND PlatformGetFocus() {
    const WindowRef focused = WindowBehind(SDL_GetKeyboardFocus());
    return focused ? focused->hwnd : nullptr;
}

HWND PlatformSetFocus(HWND hwnd) {
    // Read before the window is raised, since raising may move the focus. An unknown handle raises
    // nothing but still gets the focused window as the answer.
    HWND previous = PlatformGetFocus();
    if (SDL_Window* sdlWindow = SdlWindowOf(hwnd)) {
        SDL_RaiseWindow(sdlWindow);
    }
    return previous;
}

uint32_t PlatformGetWindowLong(HWND hwnd, int index) {
    const WindowRef window = SdlFindWindow(hwnd);
    if (!window) {
        return 0;
    }
    switch (index) {
    case kGwlUserData: return window->userData;
    case kGwlExStyle: return window->exStyle;
    case kGwlStyle: return window->style | (window->visible ? kWsVisible : 0);
    case kGwlWndProc: return AddressOf(window->windowClass.windowProc);
    default: return 0;
    }
}

uint32_t PlatformSetWindowLong(HWND hwnd, int index, uint32_t value) {
    const WindowRef window = SdlFindWindow(hwnd);
    if (!window) {
        return 0;
    }
    // Taken through the getter before anything changes, so a returned style includes kWsVisible
    // when the window is shown.
    const uint32_t previous = PlatformGetWindowLong(hwnd, index);
    switch (index) {
    case kGwlUserData: window->userData = value; break;
    case kGwlExStyle: window->exStyle = value; break;
    case kGwlWndProc: window->windowClass.windowProc = reinterpret_cast<WindowProc>(value); break;
    case kGwlStyle:
        // The visible bit is dropped: writing a style neither shows nor hides the window, which is
        // left to PlatformShowWindow.
        window->style = value & ~kWsVisible;
        if (window->sdlWindow != nullptr) {
            // The border follows the caption, by the same test as at creation.
            SDL_SetWindowBordered(window->sdlWindow, HasCaption(value));
        }
        break;
    default: break;
    }
    return previous;
}

// Changes this window's copy of the class only; the registered class and its other windows keep
// their values.
uint32_t PlatformSetClassLong(HWND hwnd, int index, uint32_t value) {
    const WindowRef window = SdlFindWindow(hwnd);
    if (!window) {
        return 0;
    }
    switch (index) {
    case kGclCursor: return AddressOf(std::exchange(window->windowClass.cursor, PointerAt(value)));
    case kGclStyle: return std::exchange(window->windowClass.style, value);
    default: return 0;
    }
}

WindowProc PlatformSetWindowProc(HWND hwnd, WindowProc windowProc) {
    const WindowRef window = SdlFindWindow(hwnd);
    return window ? std::exchange(window->windowClass.windowProc, windowProc) : nullptr;
}

bool PlatformUpdateWindow(HWND hwnd) {
    const WindowRef window = SdlFindWindow(hwnd);
    // The flag is not cleared here but in PlatformBeginPaint, so a procedure that never begins to
    // paint gets the message again on the next call.
    if (window && window->needsPaint) {
        window->Send(kWmPaint);
    }
    return window != nullptr;
}

Rect PlatformBeginPaint(HWND hwnd) {
    const WindowRef window = FindDesktopWindow(hwnd);
    if (!window) {
        return {};
    }
    window->needsPaint = false;
    // The area is the full size in pixels each time, as no smaller damaged region is tracked.
    return WholeRect(window->PixelSize());
}

uint32_t PlatformSendMessage(HWND hwnd, uint32_t message, uint32_t wParam, uint32_t lParam) {
    const WindowRef window = SdlFindWindow(hwnd);
    return window ? window->Send(message, wParam, lParam) : 0;
}

// SC_CLOSE comes back to the window's own procedure as WM_CLOSE, which lets the game refuse or ask
// first. Only when the procedure passes WM_CLOSE on to here is the window destroyed.
uint32_t PlatformDefWindowProc(HWND hwnd, uint32_t message, uint32_t wParam) {
    if (message == kWmClose) {
        LogPrintf("sdl: WM_CLOSE reached the default window procedure: the window is destroyed");
        PlatformDestroyWindow(hwnd);
    } else if (message == kWmSysCommand && (wParam & kSysCommandMask) == kScClose) {
        LogPrintf("sdl: SC_CLOSE");
        PlatformSendMessage(hwnd, kWmClose, 0, 0);
    }
    return 0;
}

}  // namespace vantral
