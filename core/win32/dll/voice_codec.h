// The voice codec's interface, and the stubs that take its place when the player's copy has none.
#pragma once

#include <cstdint>
#include <optional>

#include "core/platform/module.h"

namespace vantral {

struct VoiceInitBlock;
struct VoiceCodecInfo;
struct VoiceConverter;

// The entry points of one copy of the codec. Each gives a status, 0 for success.
struct VoiceCodecApi {
    using ConverterFunction = uint16_t(GAME_API*)(VoiceConverter* converter);

    struct Direction {
        ConverterFunction start;
        ConverterFunction end;
        ConverterFunction convert;
    };

    uint16_t(GAME_API* init)(uint32_t* handle, VoiceInitBlock* block);
    uint16_t(GAME_API* cleanup)(uint32_t* handle);
    uint16_t(GAME_API* codecInfo)(uint32_t handle, uint32_t index, VoiceCodecInfo* info);
    Direction compressor;
    Direction decompressor;
};

// Nothing unless the library exports all nine.
std::optional<VoiceCodecApi> BindVoiceCodecApi(HMODULE library, bool fromWindowsLoader);

// Every stub reports failure, and the game then runs without voice compression.
void RegisterVoiceCodecStubs();

}  // namespace vantral
