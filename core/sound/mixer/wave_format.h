// WAVEFORMATEX without its size of extra bytes: how the game and wave files describe samples.
#pragma once

#include <cstdint>

#include "common/byte_reader.h"

namespace vantral {

constexpr uint16_t kWaveFormatPcm = 1;

struct WaveFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSecond = 0;
    uint32_t bytesPerSecond = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;

    static constexpr WaveFormat Pcm(uint32_t rate, uint16_t channels, uint16_t bits) {
        const auto blockAlign = static_cast<uint16_t>(channels * bits / 8);
        return {kWaveFormatPcm, channels, rate, rate * blockAlign, blockAlign, bits};
    }

    // As many whole blocks of silence as fit. Eight-bit samples are unsigned.
    [[nodiscard]] Bytes Silence(uint32_t maxBytes) const {
        return Bytes(maxBytes - maxBytes % blockAlign, bitsPerSample == 8 ? 0x80 : 0);
    }
};
static_assert(sizeof(WaveFormat) == 16);

}  // namespace vantral
