/*
 * Keeps the registered window classes in a map under one lock, keyed by lower-case name.
 */
#include "core/win32/sdl/window_class.h"

#include <map>
#include <mutex>
#include <string>

#include "common/text.h"
#include "core/platform/module.h"
#include "core/win32/sdl/sdl_start.h"

namespace vantral {
namespace {

constexpr uint16_t kFirstClassAtom = 0xC000;

std::mutex classMutex;
std::map<std::string, WindowClass> windowClasses;
uint16_t nextAtom = kFirstClassAtom;

}  // namespace

uint16_t PlatformRegisterClass(const char* name, const WindowClass& windowClass) {
    if (!SdlStart()) {
        return 0;
    }
    // A class registered by atom is filed under its number, 0xC000 as "#49152", while "Main" and
    // "MAIN" share the key "main".
    const std::string key = IsOrdinal(name) ? FormatToString("#%u", AddressOf(name)) : ToLower(name);
    const std::lock_guard lock(classMutex);
    windowClasses[key] = windowClass;
    return nextAtom++;
}

bool PlatformUnregisterClass(const char* name) {
    const std::lock_guard lock(classMutex);
    // An atom is refused before it could be read as a string.
    return !IsOrdinal(name) && windowClasses.erase(ToLower(name)) != 0;
}

std::optional<WindowClass> FindWindowClass(std::string_view name) {
    const std::lock_guard lock(classMutex);
    const auto found = windowClasses.find(ToLower(name));
    // Callers get a copy, which stays valid after the lock is released, even if the class is
    // replaced.
    return found != windowClasses.end() ? std::optional(found->second) : std::nullopt;
}

}  // namespace vantral
