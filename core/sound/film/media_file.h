// A video file that FFmpeg reads, with a decoder for its pictures.
#pragma once

#include <string_view>

#include "core/sound/film/ffmpeg.h"

namespace vantral {

// A stream of the file and its decoder; null when the file has none that can be decoded.
struct MediaStream {
    const AVStream* stream = nullptr;
    FfmpegPtr<AVCodecContext> decoder;

    explicit operator bool() const { return decoder != nullptr; }
    [[nodiscard]] bool Owns(const AVPacket& packet) const {
        return decoder && packet.stream_index == stream->index;
    }

    // A null packet asks for the frames that the decoder still holds back.
    bool Send(const AVPacket* packet) const { return ffmpeg.avcodec_send_packet(decoder.get(), packet) >= 0; }
};

class MediaFile {
public:
    enum class Status { kOpen, kNoFfmpeg, kUnreadable, kNoStreamInformation, kNoPicture };

    Status Open(std::string_view path);

    [[nodiscard]] const MediaStream& Video() const { return video_; }
    [[nodiscard]] MediaStream OpenAudio() const;

    // In microseconds; not positive when it is unknown.
    [[nodiscard]] int64_t Duration() const { return format_->duration; }

    // To the last key picture at or before the time.
    bool Seek(int64_t micros);

    // Each is valid until the next, and null when there is none: for packets, at the end of the file or where
    // it is damaged.
    const AVPacket* ReadPacket();
    const AVFrame* Receive(const MediaStream& from);

private:
    [[nodiscard]] MediaStream OpenBestStream(AVMediaType type, int relatedStream) const;

    FfmpegPtr<AVFormatContext> format_;
    MediaStream video_;
    FfmpegPtr<AVPacket> packet_;
    FfmpegPtr<AVFrame> frame_;
};

}  // namespace vantral
