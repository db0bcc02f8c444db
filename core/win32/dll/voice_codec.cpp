#include "core/win32/dll/voice_codec.h"

#include <type_traits>

#include "core/game/api_table.h"
#include "core/win32/dll/library_loader.h"

namespace vantral {
namespace {

constexpr uint32_t kVoiceFailure = 1;

// Calls `visit` with each entry point and its ordinal.
template <typename Visitor>
void ForEachEntryPoint(VoiceCodecApi& api, Visitor visit) {
    visit(100, api.init);
    visit(101, api.cleanup);
    visit(200, api.codecInfo);
    visit(1100, api.compressor.start);
    visit(1110, api.compressor.end);
    visit(1120, api.compressor.convert);
    visit(2100, api.decompressor.start);
    visit(2110, api.decompressor.end);
    visit(2120, api.decompressor.convert);
}

// It fills all of eax, whichever width the game tests.
template <typename... Arguments>
uint32_t GAME_API VoiceStub(Arguments... /*arguments*/) {
    return kVoiceFailure;
}

// A stub must remove the same arguments from the stack as the function that it stands for.
template <typename... Arguments>
ApiHandler StubFor(uint16_t(GAME_API* /*function*/)(Arguments...)) {
    return &VoiceStub<Arguments...>;
}

}  // namespace

std::optional<VoiceCodecApi> BindVoiceCodecApi(HMODULE library, bool fromWindowsLoader) {
    VoiceCodecApi api{};
    bool complete = true;
    ForEachEntryPoint(api, [&](uint16_t ordinal, auto& function) {
        const char* name = PointerAt<const char>(ordinal);
        void* address =
            fromWindowsLoader ? GetLibraryExport(library, name) : PlatformGetProcAddress(library, name);
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(address);
        complete = complete && address != nullptr;
    });
    return complete ? std::optional(api) : std::nullopt;
}

void RegisterVoiceCodecStubs() {
    VoiceCodecApi api{};
    ForEachEntryPoint(api, [](uint16_t ordinal, auto function) {
        RegisterApiOrdinal("vct32150.dll#stub", ordinal, StubFor(function));
    });
}

}  // namespace vantral
