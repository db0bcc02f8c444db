// The decoder of each music format. All give null for a file that is not of their format.
#pragma once

#include "core/sound/music/decoder.h"

namespace vantral {

std::unique_ptr<Decoder> OpenOggDecoder(std::string_view path);
std::unique_ptr<Decoder> OpenMp3Decoder(std::string_view path);
std::unique_ptr<Decoder> OpenFlacDecoder(std::string_view path);
std::unique_ptr<Decoder> OpenWavDecoder(std::string_view path);

struct MusicFormat {
    const char* extension;
    std::unique_ptr<Decoder> (*open)(std::string_view path);
};

// In order of preference.
constexpr MusicFormat musicFormatTable[] = {
    {".ogg", OpenOggDecoder},
    {".mp3", OpenMp3Decoder},
    {".flac", OpenFlacDecoder},
    {".wav", OpenWavDecoder},
};

}  // namespace vantral
