// Which game this process runs. Settled at start-up, before any of the game's code runs.
#pragma once

#include "common/game_profile.h"

namespace vantral {

inline bool missionPackMode = false;
inline const GameProfile* currentGameProfile = &rainbowSixProfile;

// The game's sections begin after the page of its headers, which is not mapped.
constexpr uint32_t kGameSectionsStart = 0x401000;
constexpr uint32_t kGameCodeEnd = 0x841000;

constexpr bool IsInGameRange(uint32_t address) {
    return address >= kGameSectionsStart && address < kGameRangeEnd;
}
constexpr bool IsGameCode(uint32_t address) {
    return address >= kGameSectionsStart && address < kGameCodeEnd;
}

}  // namespace vantral
