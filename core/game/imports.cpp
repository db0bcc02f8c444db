/*
 * Finds a function for each import and writes its address into the game's image. One resolver
 * serves the whole list, so that a library once loaded is used again and the totals can be logged
 * at the end. Vantral's own handlers come first; what they lack goes either to the voice codec or
 * to a host library. The slots must already be mapped and their places checked.
 */
#include "core/game/imports.h"

#include "common/game_profile.h"
#include "common/text.h"
#include "core/game/api_table.h"
#include "core/game/fatal.h"
#include "core/game/listeners.h"
#include "core/platform/log.h"
#include "core/platform/module.h"

namespace vantral {
namespace {

void* Require(void* function, const GameImport& import) {
    if (function == nullptr) {
        FatalError("The game needs %s from %s, which is missing.",
                   import.ordinal == 0 ? import.name.c_str() : "(ordinal)", import.dll.c_str());
    }
    return function;
}

// An ordinal, where there is one, names the function alone.
std::string_view NameOf(const GameImport& import) {
    return import.ordinal == 0 ? std::string_view(import.name) : "";
}

class ImportResolver {
public:
    void* Resolve(const GameImport& import) {
        // A handler found here wins even if a host library exports the same function.
        if (void* handler = FindApi(import.dll, NameOf(import), import.ordinal)) {
            return handler;
        }
        return importListener->IsVoiceCodecLibrary(import.dll) ? FromVoiceCodec(import)
                                                               : FromHostLibrary(import);
    }

    void LogSummary(size_t total) const {
        // Only host library imports are subtracted: of 200 imports with 3 such, 197 are logged as
        // handled. The voice codec's are among these, whichever way they were bound.
        LogPrintf("bound %zu imports (%zu handled by Vantral)", total, total - nativeCount_);
        if (nativeCount_ > 0) {
            LogPrintf("imports still bound to Windows:%s", nativeList_.c_str());
        }
    }

private:
    void* FromVoiceCodec(const GameImport& import) {
        // An empty optional means not yet tried, so a failed load is attempted and logged only
        // once. The choice between library and stubs then holds for all later codec imports.
        if (!voiceCodec_) {
            voiceCodec_ = importListener->LoadWindowsLibrary(import.dll);
            if (*voiceCodec_ == nullptr) {
                LogPrintf("%s not found or not usable: using Vantral's stand-in (no voice compression)",
                          import.dll.c_str());
            }
        }
        // The stubs are looked up by ordinal alone, unlike the real library's exports.
        return Require(*voiceCodec_ != nullptr
                           ? importListener->GetLibraryExport(*voiceCodec_, NameOf(import), import.ordinal)
                           : FindApi("vct32150.dll#stub", "", import.ordinal),
                       import);
    }

    void* FromHostLibrary(const GameImport& import) {
        // Only the latest library is remembered, which is enough while the imports of one library
        // follow each other. A change of library merely loads again.
        if (nativeLibrary_ == nullptr || !EqualsNoCase(nativeDll_, import.dll)) {
            nativeDll_ = import.dll;
            nativeLibrary_ = PlatformLoadLibrary(import.dll);
        }
        if (nativeLibrary_ == nullptr) {
            FatalError("The game needs %s, which could not be loaded.", import.dll.c_str());
        }
        // GetProcAddress takes an ordinal in the place of the name pointer, as a small number cast
        // to a pointer.
        const char* nameOrOrdinal =
            import.ordinal == 0 ? import.name.c_str() : PointerAt<char>(import.ordinal);
        void* function = Require(PlatformGetProcAddress(nativeLibrary_, nameOrOrdinal), import);
        ++nativeCount_;
        nativeList_ += " " + import.dll + ":" + ImportName(NameOf(import), import.ordinal);
        // The listener may put another function in front of the one found, which is already known
        // not to be null.
        return importListener->RouteNativeImport(import.dll, NameOf(import), import.ordinal, function);
    }

    std::optional<void*> voiceCodec_;  // Holds null once its loading has failed.
    std::string nativeDll_;
    HMODULE nativeLibrary_ = nullptr;
    size_t nativeCount_ = 0;
    std::string nativeList_;
};

}  // namespace

void BindImports(std::span<const GameImport> imports) {
    ImportResolver resolver;
    for (const GameImport& import : imports) {
        void* function = resolver.Resolve(import);
        std::memcpy(PointerAt(kGameBase + import.iatRva), &function, sizeof function);
    }
    resolver.LogSummary(imports.size());
}

}  // namespace vantral
