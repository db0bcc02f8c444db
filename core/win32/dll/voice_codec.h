// The voice codec's interface, and the stubs that take its place when the player's copy has none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/platform/module.h"

namespace vantral {

// The codec's records, as far as they are known. Their fields are aligned to two bytes.
#pragma pack(push, 2)

struct VoiceInitBlock {
    uint32_t size = sizeof(VoiceInitBlock);
    uint32_t version = 0x10005;
    uint32_t unknown08 = 46;
    uint32_t gameValue = 0;
    uint8_t unknown10[16] = {};
    uint16_t codecCount = 0;  // Written by the codec.
    uint8_t unknown22[64] = {};
};
static_assert(offsetof(VoiceInitBlock, codecCount) == 32 && sizeof(VoiceInitBlock) == 98);

struct VoiceCodecInfo {
    uint32_t codecId;
    uint8_t unknown04[334];
    float frameMillis;
    uint8_t unknown156[10];
    uint32_t bitsPerFrame;
    uint32_t bitRate;
    uint8_t spare[664];
};
static_assert(offsetof(VoiceCodecInfo, frameMillis) == 338 && offsetof(VoiceCodecInfo, bitRate) == 356);
static_assert(sizeof(VoiceCodecInfo) == 1024);

enum class VoiceStreamKind : uint32_t { kPcm = 0x20200, kCompressed = 0x20201 };

struct VoiceStream {
    VoiceStreamKind kind;
    uint8_t* buffer;
    uint32_t length;
    uint32_t used;  // Written by the codec.
    uint8_t flag;
    uint8_t padding;
    uint32_t sampleRate;  // These three describe PCM only.
    uint16_t bytesPerSample;
    uint16_t channels;
};
static_assert(offsetof(VoiceStream, sampleRate) == 18 && sizeof(VoiceStream) == 26);

struct VoiceConverter {
    uint16_t size;
    uint32_t handle;
    uint8_t unknown06[10];
    VoiceStream input;
    VoiceStream output;
    uint8_t unknown44[24];
    uint32_t privateAddress;  // Differs from one copy of the codec to another.
    uint8_t unknown60[10];
    uint32_t codecId;
    uint8_t unknown6E[14];
};
static_assert(offsetof(VoiceConverter, output) == 42 && offsetof(VoiceConverter, privateAddress) == 92);
static_assert(offsetof(VoiceConverter, codecId) == 106 && sizeof(VoiceConverter) == 124);

#pragma pack(pop)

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
