/*
 * Splits the game's module calls between two loaders: the voice codec goes to the library loader,
 * and other modules go to the platform. LoadLibraryA and GetModuleHandleA choose by name,
 * GetProcAddress and GetModuleFileNameA choose by asking whether the handle is one of the
 * loader's, and FreeLibrary tries the loader first.
 */
#include "core/win32/kernel/modules.h"

#include <string>

#include "core/game/api_table.h"
#include "core/platform/errors.h"
#include "core/platform/log.h"
#include "core/platform/module.h"
#include "core/win32/dll/library_loader.h"
#include "core/win32/kernel/conventions.h"

namespace vantral {
namespace {

// Gives a result unchanged, or hands the error to FailWith and gives null. It wraps the library
// loader's answers; those of the platform are returned as they come.
template <typename Pointer>
Pointer OrFailWith(Pointer result, uint32_t error) {
    return result != nullptr ? result : FailWith(error, nullptr);
}

HMODULE GAME_API LoadLibraryA(const char* name) {
    if (name != nullptr && IsVoiceCodecLibrary(name)) {
        HMODULE codec = LoadWindowsLibrary(name);
        LogPrintf("libraries: %s %s", name, codec != nullptr ? "loaded by Vantral" : "could not be loaded");
        // A codec that cannot be loaded ends here and is not tried again as a platform library.
        return OrFailWith(codec, kErrorModNotFound);
    }
    HMODULE library = name != nullptr ? PlatformLoadLibrary(name) : nullptr;
    LogPrintf("game: loads %s%s", name != nullptr ? name : "(null)",
              library != nullptr ? "" : " (not found)");
    return library;
}

// The order matters: the platform is asked only about a handle that the loader did not free.
BOOL GAME_API FreeLibrary(HMODULE module) { return FreeLoadedLibrary(module) || PlatformFreeLibrary(module); }

void* GAME_API GetProcAddress(HMODULE module, const char* name) {
    if (IsLoadedLibrary(module)) {
        return OrFailWith(GetLibraryExport(module, name), kErrorProcNotFound);
    }
    return PlatformGetProcAddress(module, name);
}

HMODULE GAME_API GetModuleHandleA(const char* name) {
    if (name != nullptr && IsVoiceCodecLibrary(name)) {
        return OrFailWith(GetLoadedLibraryHandle(name), kErrorModNotFound);
    }
    // In Win32 a null name asks for the program's own image, so it skips the codec test and goes
    // to the platform.
    return PlatformGetModuleHandle(name);
}

uint32_t GAME_API GetModuleFileNameA(HMODULE module, char* buffer, uint32_t size) {
    const bool isCodec = IsLoadedLibrary(module);
    const std::string path = isCodec ? LoadedLibraryPath(module) : PlatformGetModuleFileName(module);
    const uint32_t length = CopyTextCut(path, buffer, size);
    // A missing or empty buffer does not count as cut. For the codec and the game's own image a
    // cut path gives the buffer size and an error: 300 characters into 260 bytes give 260. Other
    // modules give the copied length without the error.
    const bool cut = length < path.size() && buffer != nullptr && size != 0;
    return cut && (isCodec || module == nullptr) ? FailWith(kErrorInsufficientBuffer, size) : length;
}

}  // namespace

void RegisterModuleApis() {
    RegisterApis(kKernel32, {
                                {"LoadLibraryA", LoadLibraryA},
                                {"FreeLibrary", FreeLibrary},
                                {"GetProcAddress", GetProcAddress},
                                {"GetModuleHandleA", GetModuleHandleA},
                                {"GetModuleFileNameA", GetModuleFileNameA},
                            });
}

}  // namespace vantral
