/*
 * Turns decoded frames into tightly packed RGBA pictures and interleaved 16-bit samples. Each
 * converter keeps its FFmpeg context and, for sound, its buffer between calls, and gets a new
 * context when the input's format changes. Pictures are written with padded rows and then closed
 * up, while sound keeps one output rate and channel count whatever comes in. FfmpegLoad must have
 * succeeded before either is used.
 */
#include "core/sound/film/converters.h"

#include <algorithm>

namespace vantral {
namespace {

// swscale writes rows in groups of this many pixels. Without room for the last group it leaves it out or
// writes past the row, depending on the processor.
constexpr int kPixelGroup = 16;

constexpr int kHighDefinitionRows = 720;
// Contrast and saturation are 16.16 fixed point, so this is 1.0 and changes nothing.
constexpr int kUnity = 1 << 16;

// An unlabelled frame is judged by its height: 576 rows count as ITU-601, 720 as ITU-709. A
// labelled one passes its number on, as swscale's table follows the same numbering.
int ColourSpaceOf(const AVFrame& frame) {
    if (frame.colorspace != AVCOL_SPC_UNSPECIFIED) {
        return frame.colorspace;
    }
    return frame.height < kHighDefinitionRows ? SWS_CS_ITU601 : SWS_CS_ITU709;
}

void RemovePadding(FilmFrame& picture, int pitch) {
    const auto [width, height] = picture.size;
    // Row 0 is already in place. Each other row moves towards the front, so copying forwards from
    // the top overwrites nothing still needed, even where ranges overlap: with width 20 and pitch
    // 32, row 1 moves from 32 to 20.
    for (int y = 1; y < height && pitch != width; ++y) {
        const auto row = picture.pixels.begin() + y * pitch;
        std::copy(row, row + width, picture.pixels.begin() + y * width);
    }
    picture.pixels.resize(PixelCount(picture.size));
}

}  // namespace

bool PictureConverter::Convert(const AVFrame& frame, FilmFrame& picture) {
    if (frame.width < 1 || frame.height < 1) {
        return false;
    }
    // The old context must be released first, because sws_getCachedContext either returns it or
    // frees it and makes another.
    scaler_.reset(ffmpeg.sws_getCachedContext(
        scaler_.release(), frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), frame.width,
        frame.height, AV_PIX_FMT_RGBA, filter_, nullptr, nullptr, nullptr));
    if (!scaler_) {
        return false;
    }
    const int* coefficients = ffmpeg.sws_getCoefficients(ColourSpaceOf(frame));
    ffmpeg.sws_setColorspaceDetails(
        scaler_.get(), coefficients, frame.color_range == AVCOL_RANGE_JPEG, coefficients,
        /*dstRange=*/1, /*brightness=*/0, /*contrast=*/kUnity, /*saturation=*/kUnity);

    // Rounds up to whole groups: 850 becomes 864, and 864 stays.
    const int pitch = (frame.width + kPixelGroup - 1) / kPixelGroup * kPixelGroup;
    picture.size = {frame.width, frame.height};
    picture.pixels.resize(PixelCount({pitch, frame.height}) + kPixelGroup);
    uint8_t* const planes[4] = {reinterpret_cast<uint8_t*>(picture.pixels.data())};
    const int strides[4] = {pitch * static_cast<int>(sizeof(uint32_t))};
    ffmpeg.sws_scale(scaler_.get(), frame.data, frame.linesize, 0, frame.height, planes, strides);
    RemovePadding(picture, pitch);
    return true;
}

SoundConverter::SoundConverter(const AVCodecContext& decoder)
    : rate_(decoder.sample_rate), channels_(decoder.ch_layout.nb_channels < 2 ? 1 : 2) {
    Configure(decoder.ch_layout, decoder.sample_fmt, decoder.sample_rate);
}

void SoundConverter::Configure(const AVChannelLayout& layout, int format, int rate) {
    // Noted even if the setup below fails, so a format that cannot be converted is not tried again
    // for every frame.
    input_ = {layout.nb_channels, format, rate};
    AVChannelLayout output{};
    ffmpeg.av_channel_layout_default(&output, channels_);
    SwrContext* resampler = nullptr;
    const int result = ffmpeg.swr_alloc_set_opts2(&resampler, &output, AV_SAMPLE_FMT_S16, rate_, &layout,
                                                  static_cast<AVSampleFormat>(format), rate, 0, nullptr);
    ffmpeg.av_channel_layout_uninit(&output);
    resampler_.reset(resampler);
    if (result < 0 || ffmpeg.swr_init(resampler) < 0) {
        resampler_.reset();
    }
}

std::span<const int16_t> SoundConverter::Convert(const AVFrame& frame) {
    // A stream may change its format midway, and the resampler would read planes that are not there.
    if (input_ != Input{frame.ch_layout.nb_channels, frame.format, frame.sample_rate}) {
        Configure(frame.ch_layout, frame.format, frame.sample_rate);
    }
    // An upper bound in samples per channel, which includes those the resampler still holds from
    // earlier calls.
    const int room = resampler_ ? ffmpeg.swr_get_out_samples(resampler_.get(), frame.nb_samples) : 0;
    if (room <= 0) {
        return {};
    }
    samples_.resize(room * channels_);
    auto* output = reinterpret_cast<uint8_t*>(samples_.data());
    const int frames =
        ffmpeg.swr_convert(resampler_.get(), &output, room, frame.extended_data, frame.nb_samples);
    // The count is per channel, so 1024 in stereo give 2048 values. An error is negative and gives
    // an empty span.
    return std::span(samples_).first(std::max(frames, 0) * channels_);
}

}  // namespace vantral
