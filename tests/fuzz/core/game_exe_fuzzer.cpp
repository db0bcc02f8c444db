// The game's executable. What is accepted must survive the game-data record.
#include "common/game_data.h"
#include "tests/fuzz/fuzzer.h"

namespace vantral {

void Fuzz(ByteSpan input) {
    std::string reason;
    const std::optional<GameImage> image = ReadGameExe(input, false, reason);
    Require(image || !reason.empty());
    if (image) {
        Require(ReadGameData(SerializeGameData(*image)).has_value());
    }
}

}  // namespace vantral
