// The game-data record: a game's image as the setup appends it to the core program, so that an
// installation needs no game executable. Rainbow Six comes first, then Eagle Watch if it is installed.
#pragma once

#include <array>

#include "common/game_image.h"

namespace vantral {

Bytes SerializeGameData(const GameImage& image);

// Nothing when the record is cut short or reaches outside its image.
std::optional<GameImage> ReadGameData(ByteSpan record);

// Follows each record, so that the records can be found from the end of the file.
struct GameDataTrailer {
    using Kind = std::array<char, 8>;

    static constexpr Kind KindOf(bool missionPack) {
        return missionPack ? Kind{'V', 'T', 'G', 'A', 'M', 'E', 'M', 'P'}
                           : Kind{'V', 'T', 'G', 'A', 'M', 'E', 'O', 'V'};
    }

    uint32_t length;
    Kind kind;
};
static_assert(sizeof(GameDataTrailer) == 12);

// Appends a serialized record and its trailer.
void AppendGameData(Bytes& blob, ByteSpan record, bool missionPack);

}  // namespace vantral
