// The game-data record. What is accepted must be written back as it was read.
#include "common/game_data.h"
#include "tests/fuzz/fuzzer.h"

namespace vantral {

void Fuzz(ByteSpan input) {
    if (const std::optional<GameImage> image = ReadGameData(input)) {
        Require(AsText(input).starts_with(AsText(SerializeGameData(*image))));
    }
}

}  // namespace vantral
