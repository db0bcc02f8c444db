// Music files as 16-bit samples: Ogg Vorbis, MP3, FLAC and WAV.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace vantral {

class Decoder {
public:
    Decoder() = default;
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
    virtual ~Decoder() = default;

    // Fills the buffer with whole interleaved frames and gives their number: 0 at the end of the file, or
    // where it is damaged.
    virtual size_t Read(std::span<int16_t> buffer) = 0;

    uint32_t channels = 0;
    uint32_t rate = 0;
};

// The extension decides the format. Null for a file that cannot be read, or that claims an absurd rate.
std::unique_ptr<Decoder> OpenMusicFile(std::string_view path);

}  // namespace vantral
