// What the window back end asks of the layers above.
#pragma once

#include "core/platform/upcall.h"

struct SDL_Window;

namespace vantral {

struct WindowClosingListener {
    virtual ~WindowClosingListener() = default;

    // The window is about to be destroyed. Returns once nothing draws into it any more.
    virtual void WindowClosing(SDL_Window* /*window*/) {}
};

inline Upcall<WindowClosingListener> windowClosingListener;

}  // namespace vantral
