// An ini file. Whatever it holds, a key that is written is read back, and no other section changes.
#include "core/platform/ini.h"
#include "tests/fuzz/core/game_file.h"
#include "tests/fuzz/fuzzer.h"

namespace vantral {

void Fuzz(ByteSpan input) {
    const std::string file = GameFileOf("Vantral.ini", input);
    const int bystander = IniReadInt(file, "Audio", "MusicVolume", -1);

    Require(IniWriteString(file, "Display", "MSAA", "4"));
    Require(IniFind(file, "Display", "MSAA") == "4");
    Require(IniWriteString(file, "Display", "VSync", std::nullopt));
    Require(IniWriteString(file, "Gamepad", std::nullopt, std::nullopt));
    Require(IniReadInt(file, "Audio", "MusicVolume", -1) == bystander);
}

}  // namespace vantral
