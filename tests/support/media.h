// Debian's ffmpeg program as the independent maker and decoder of sound and films.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/paths.h"

namespace vantral {

// `recipe` is ffmpeg's inputs and options, separated by spaces.
void MakeMedia(const fs::path& file, std::string_view recipe);

// Interleaved, at the file's own rate.
std::vector<int16_t> DecodeSound(const fs::path& file);

// Every picture in turn, as pixels whose bytes are R, G, B, A.
std::vector<uint32_t> DecodePictures(const fs::path& file);

// Puts the payload's FFmpeg libraries where the core looks for them.
void ProvideFfmpeg(const fs::path& gameFolder);

template <typename Value>
std::vector<Value> ValuesOf(std::string_view bytes) {
    std::vector<Value> values(bytes.size() / sizeof(Value));
    bytes.copy(reinterpret_cast<char*>(values.data()), values.size() * sizeof(Value));
    return values;
}

}  // namespace vantral
