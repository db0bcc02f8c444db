// The file of commands that [Debug] PadInput names.
#include "core/ui/pad/pad_script.h"
#include "tests/fuzz/core/game_file.h"
#include "tests/fuzz/fuzzer.h"

namespace vantral {

void Fuzz(ByteSpan input) {
    constexpr uint32_t kAfterEveryTap = 1000;
    const std::string file = GameFileOf("pad.txt", input);
    PadScript script;
    script.Poll(file, 0);
    script.Poll(file, kAfterEveryTap);
}

}  // namespace vantral
