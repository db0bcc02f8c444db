// What mmio tells the sound layer, which recognises the game's sounds again by the first bytes of their data.
#pragma once

#include <string_view>

#include "common/byte_reader.h"
#include "core/platform/upcall.h"

namespace vantral {

struct WaveFileListener {
    virtual ~WaveFileListener() = default;
    virtual void SoundLogLine(std::string_view /*line*/) {}
    // Every read, however short, from a file that is open for reading only and is no sound swap file.
    virtual void WaveDataRead(std::string_view /*path*/, ByteSpan /*data*/) {}
};
inline Upcall<WaveFileListener> waveFileListener;

}  // namespace vantral
