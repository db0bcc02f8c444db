// From whatever FFmpeg's decoders give to RGBA pictures and 16-bit sound.
#pragma once

#include <span>
#include <vector>

#include "core/sound/film/ffmpeg.h"
#include "core/sound/film/film_frame.h"

namespace vantral {

class PictureConverter {
public:
    // Takes one of swscale's filters, which serves only to enlarge the chroma.
    explicit PictureConverter(int filter) : filter_(filter) {}

    // Sets the picture's size and pixels, reusing its memory. False for a frame that cannot be converted.
    bool Convert(const AVFrame& frame, FilmFrame& picture);

private:
    int filter_;
    FfmpegPtr<SwsContext> scaler_;
};

// Keeps the decoder's first rate, and mixes more than two channels down to stereo.
class SoundConverter {
public:
    explicit SoundConverter(const AVCodecContext& decoder);

    [[nodiscard]] bool Usable() const { return resampler_ != nullptr; }
    [[nodiscard]] int Rate() const { return rate_; }
    [[nodiscard]] int Channels() const { return channels_; }

    // Valid until the next call.
    std::span<const int16_t> Convert(const AVFrame& frame);

private:
    struct Input {
        int channels;
        int format;
        int rate;

        bool operator==(const Input&) const = default;
    };

    void Configure(const AVChannelLayout& layout, int format, int rate);

    int rate_;
    int channels_;
    Input input_{};
    FfmpegPtr<SwrContext> resampler_;
    std::vector<int16_t> samples_;
};

}  // namespace vantral
