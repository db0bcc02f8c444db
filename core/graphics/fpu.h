// Direct3D 5 leaves the x87 in single precision, and the game's arithmetic has come to expect that.
#pragma once

#include <cstdint>

#include "core/platform/settings.h"

namespace vantral {

inline uint16_t FpuControlWord() {
    uint16_t word = 0;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

// For the calling thread, unless [Compatibility] FPUSinglePrecision is off.
inline void KeepFpuSinglePrecision() {
    constexpr uint16_t kPrecisionControl = 0x300;
    uint16_t word = FpuControlWord();
    if (settings.fpuSinglePrecision != 0 && (word & kPrecisionControl) != 0) {
        word &= ~kPrecisionControl;
        asm volatile("fldcw %0" : : "m"(word));
    }
}

}  // namespace vantral
