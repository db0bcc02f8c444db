// FFmpeg 7, opened from the game folder when a film first needs it. The game's Smacker films play without.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <memory>

namespace vantral {

// clang-format off
#define VANTRAL_FFMPEG_FUNCTIONS(X)              \
    X(avformat, avformat_open_input)             \
    X(avformat, avformat_find_stream_info)       \
    X(avformat, av_find_best_stream)             \
    X(avformat, av_read_frame)                   \
    X(avformat, avformat_close_input)            \
    X(avformat, av_seek_frame)                   \
    X(avcodec, avcodec_flush_buffers)            \
    X(avcodec, avcodec_find_decoder)             \
    X(avcodec, avcodec_alloc_context3)           \
    X(avcodec, avcodec_parameters_to_context)    \
    X(avcodec, avcodec_open2)                    \
    X(avcodec, avcodec_send_packet)              \
    X(avcodec, avcodec_receive_frame)            \
    X(avcodec, avcodec_free_context)             \
    X(avcodec, av_packet_alloc)                  \
    X(avcodec, av_packet_free)                   \
    X(avcodec, av_packet_unref)                  \
    X(avutil, av_frame_alloc)                    \
    X(avutil, av_frame_free)                     \
    X(avutil, av_frame_unref)                    \
    X(avutil, av_channel_layout_default)         \
    X(avutil, av_channel_layout_uninit)          \
    X(swscale, sws_getCachedContext)             \
    X(swscale, sws_scale)                        \
    X(swscale, sws_freeContext)                  \
    X(swscale, sws_setColorspaceDetails)         \
    X(swscale, sws_getCoefficients)              \
    X(swresample, swr_alloc_set_opts2)           \
    X(swresample, swr_init)                      \
    X(swresample, swr_convert)                   \
    X(swresample, swr_free)                      \
    X(swresample, swr_get_out_samples)
// clang-format on

struct FfmpegApi {
// Takes each signature from FFmpeg's own header, so a pointer cannot disagree with its
// declaration. The leading :: is needed because the member has the function's own name. Taking
// only the type links nothing, which lets the program start without the DLLs. A function added to
// the list is both declared here and bound in LoadAndBind, where its first argument must name a
// library variable.
#define VANTRAL_DECLARE(library, name) decltype(&::name) name;  // NOLINT(bugprone-macro-parentheses)
    VANTRAL_FFMPEG_FUNCTIONS(VANTRAL_DECLARE)
#undef VANTRAL_DECLARE
};

// Usable once FfmpegLoad has succeeded. Only the first call tries, and says why it could not.
inline FfmpegApi ffmpeg;
bool FfmpegLoad();

// A unique_ptr does not call its deleter for null, so empty pointers do no harm even while the
// function table is still unfilled. One that holds an object needs the table.
struct FfmpegDeleter {
    // This and the other functions that take an address set the pointer to null, which here is
    // only the local copy. The input file is closed along with the context.
    void operator()(AVFormatContext* format) const { ffmpeg.avformat_close_input(&format); }
    void operator()(AVCodecContext* codec) const { ffmpeg.avcodec_free_context(&codec); }
    void operator()(AVPacket* packet) const { ffmpeg.av_packet_free(&packet); }
    void operator()(AVFrame* frame) const { ffmpeg.av_frame_free(&frame); }
    void operator()(SwsContext* scaler) const { ffmpeg.sws_freeContext(scaler); }
    void operator()(SwrContext* resampler) const { ffmpeg.swr_free(&resampler); }
};

// The overload is chosen by the object's type, so a type without one above does not compile once
// its pointer is destroyed. The deleter holds no data.
template <typename Object>
using FfmpegPtr = std::unique_ptr<Object, FfmpegDeleter>;

}  // namespace vantral
