// The window classes that the game registers. Their names ignore case.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/win32/sdl/messages.h"

namespace vantral {

constexpr uint32_t kCsDblClks = 0x8;

struct WindowClass {
    uint32_t style = 0;
    WindowProc windowProc = nullptr;
    HANDLE cursor = nullptr;
};

// Gives a new atom each time, also when it replaces a class; 0 when SDL cannot start.
// `name` may be an atom.
uint16_t PlatformRegisterClass(const char* name, const WindowClass& windowClass);
bool PlatformUnregisterClass(const char* name);

std::optional<WindowClass> FindWindowClass(std::string_view name);

}  // namespace vantral
