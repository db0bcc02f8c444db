// Modules: the game's image, and host libraries opened under Windows names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/platform/windows_abi.h"

namespace vantral {

using HMODULE = HANDLE;

HMODULE PlatformGameInstance();

// Only the game itself, asked for by a null name, has a handle.
HMODULE PlatformGetModuleHandle(const char* name);

// Opens "folder\avcodec-61.dll" as libavcodec.so.61, in that folder or else wherever the host finds it.
// A name of any other form is not found.
HMODULE PlatformLoadLibrary(std::string_view name);

// These refuse any handle that PlatformLoadLibrary did not give. A host library has no ordinals.
void* PlatformGetProcAddress(HMODULE library, const char* name);
bool PlatformFreeLibrary(HMODULE library);

// In Windows form; empty for an unknown module. Null means the game.
std::string PlatformGetModuleFileName(HMODULE module);

struct ModuleLocation {
    std::string fileName;  // "?" when the address lies in no module.
    uint32_t base;
};
ModuleLocation PlatformModuleOfAddress(uint32_t address);

// Windows passes an ordinal or an atom where a name could stand, as a pointer below 64 KB.
inline bool IsOrdinal(const char* name) { return AddressOf(name) <= 0xFFFF; }

// The game's icons, cursors and images are never drawn, so each kind has one handle.
HANDLE PlatformStockIcon();
HANDLE PlatformStockCursor();
HANDLE PlatformStockImage();

}  // namespace vantral
