// The recompiled game's library, loaded and linked but not run.
#include "core/game/runtime/library.h"
#include "core/platform/virtual_memory.h"
#include "tests/fuzz/core/game_file.h"
#include "tests/fuzz/fuzzer.h"

namespace vantral {

void Fuzz(ByteSpan input) {
    std::string reason;
    if (const auto library = LoadRecompLibrary(GameFileOf("game.so", input), reason)) {
        Require(library->Holds(AddressOf(library->module)));
        PlatformFreeExecutable(PointerAt(library->base));
    }
}

}  // namespace vantral
