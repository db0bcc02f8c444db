// Loads the one Windows DLL that Vantral does not replace, the game's voice codec with its plug-ins, and runs
// its code as it is. A library's handle is the address of its image.
#pragma once

#include <string>
#include <string_view>

#include "core/platform/module.h"

namespace vantral {

bool IsVoiceCodecLibrary(std::string_view name);

// Null on failure. A file that cannot be used is logged with the reason; a missing one is not.
HMODULE LoadWindowsLibrary(std::string_view name);

// Drops one reference. False when the handle is no loaded library.
bool FreeLoadedLibrary(HMODULE library);

// As in GetProcAddress, the name may be an ordinal. Null for a missing or forwarded export.
void* GetLibraryExport(HMODULE library, const char* nameOrOrdinal);

bool IsLoadedLibrary(HMODULE library);
HMODULE GetLoadedLibraryHandle(std::string_view name);
std::string LoadedLibraryPath(HMODULE library);

// Counts the calls that libraries loaded from now on make to their imports.
void SetLibraryCallCounting(bool counting);
void PrintLibraryCallCounts();

}  // namespace vantral
