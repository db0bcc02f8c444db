/*
 * Wraps FFmpeg's file reader and decoders. Open has to succeed before the other methods are used,
 * since they rely on the format context and video stream that it sets up. One packet and one frame
 * are reused throughout, so each read releases the contents of the one before.
 */
#include "core/sound/film/media_file.h"

#include "core/platform/path.h"

namespace vantral {
namespace {

constexpr int kAnyStream = -1;
constexpr int kDecoderThreads = 4;

// Null when FFmpeg has no decoder for the stream or cannot open it; the stream then converts to
// false and counts as absent.
FfmpegPtr<AVCodecContext> FfmpegOpenCodec(const AVStream& stream) {
    const AVCodec* codec = ffmpeg.avcodec_find_decoder(stream.codecpar->codec_id);
    FfmpegPtr<AVCodecContext> context(codec != nullptr ? ffmpeg.avcodec_alloc_context3(codec) : nullptr);
    if (!context) {
        return nullptr;
    }
    ffmpeg.avcodec_parameters_to_context(context.get(), stream.codecpar);
    context->pkt_timebase = stream.time_base;
    // Has to be set before the codec is opened, which is when FFmpeg starts its decoding threads.
    context->thread_count = kDecoderThreads;
    return ffmpeg.avcodec_open2(context.get(), codec, nullptr) >= 0 ? std::move(context) : nullptr;
}

}  // namespace

MediaFile::Status MediaFile::Open(std::string_view path) {
    if (!FfmpegLoad()) {
        return Status::kNoFfmpeg;
    }
    packet_.reset(ffmpeg.av_packet_alloc());
    frame_.reset(ffmpeg.av_frame_alloc());
    AVFormatContext* format = nullptr;
    if (!packet_ || !frame_ ||
        ffmpeg.avformat_open_input(&format, PathToHostString(path).c_str(), nullptr, nullptr) < 0) {
        return Status::kUnreadable;
    }
    // Owned only from here on: when opening fails, FFmpeg frees the context itself.
    format_.reset(format);
    if (ffmpeg.avformat_find_stream_info(format, nullptr) < 0) {
        return Status::kNoStreamInformation;
    }
    video_ = OpenBestStream(AVMEDIA_TYPE_VIDEO, kAnyStream);
    return video_ ? Status::kOpen : Status::kNoPicture;
}

// Naming the video stream makes FFmpeg prefer sound that belongs to the same programme.
MediaStream MediaFile::OpenAudio() const { return OpenBestStream(AVMEDIA_TYPE_AUDIO, video_.stream->index); }

MediaStream MediaFile::OpenBestStream(AVMediaType type, int relatedStream) const {
    const int index = ffmpeg.av_find_best_stream(format_.get(), type, kAnyStream, relatedStream, nullptr, 0);
    if (index < 0) {
        return {};
    }
    const AVStream* stream = format_->streams[index];
    return {stream, FfmpegOpenCodec(*stream)};
}

bool MediaFile::Seek(int64_t micros) {
    // Without a particular stream, FFmpeg takes the time in its own unit, which is microseconds.
    if (ffmpeg.av_seek_frame(format_.get(), kAnyStream, micros, AVSEEK_FLAG_BACKWARD) < 0) {
        return false;
    }
    // Drops what the decoder still holds from the old position, which would otherwise come out
    // ahead of the new pictures.
    ffmpeg.avcodec_flush_buffers(video_.decoder.get());
    return true;
}

const AVPacket* MediaFile::ReadPacket() {
    ffmpeg.av_packet_unref(packet_.get());
    return ffmpeg.av_read_frame(format_.get(), packet_.get()) >= 0 ? packet_.get() : nullptr;
}

const AVFrame* MediaFile::Receive(const MediaStream& from) {
    ffmpeg.av_frame_unref(frame_.get());
    // Null covers a decoder that needs more packets, one that is drained, and an error alike.
    return ffmpeg.avcodec_receive_frame(from.decoder.get(), frame_.get()) >= 0 ? frame_.get() : nullptr;
}

}  // namespace vantral
