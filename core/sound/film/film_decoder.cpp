/*
 * Decodes a film on its own thread: packets go to the decoder of their stream, pictures are
 * converted into a bounded queue and sound into a stream. The starter waits for the first picture,
 * whose arrival also tells it that the sound stream and the codec names may be read. Both sides
 * share ownership of the output, and either can end the work by closing the queue.
 */
#include "core/sound/film/film_decoder.h"

#include <algorithm>

#include "core/platform/log.h"
#include "core/platform/thread.h"
#include "core/sound/film/converters.h"
#include "core/sound/film/media_file.h"

namespace vantral {
namespace {

constexpr std::chrono::seconds kFirstPicturePatience(10);

// What the thread gives to the film. All but the queue is settled before the first picture is queued.
struct DecoderOutput {
    FrameQueue queue;
    std::shared_ptr<PcmStream> sound;
    std::string codecs;
};

class FilmDecoder {
public:
    explicit FilmDecoder(DecoderOutput& output) : output_(output) {}

    void Run(const std::string& path) {
        if (!OpenVideo(path)) {
            return;
        }
        // Must come before the first picture is pushed, because the starter reads the sound and
        // the codec names without a lock once it has that picture.
        OpenAudio();
        while (const AVPacket* packet = output_.queue.Closed() ? nullptr : file_.ReadPacket()) {
            if (file_.Video().Owns(*packet)) {
                DecodePictures(packet);
            } else if (audio_.Owns(*packet)) {
                DecodeSound(packet);
            }
        }
        // At the end of the file the decoders may still hold frames, and a null packet brings them
        // out. After an early close NextFrame gives none, so this ends at once.
        DecodePictures(nullptr);
        if (audio_) {
            DecodeSound(nullptr);
        }
    }

private:
    bool OpenVideo(const std::string& path) {
        using enum MediaFile::Status;
        switch (file_.Open(path)) {
        case kOpen: output_.codecs = file_.Video().decoder->codec->name; return true;
        case kNoFfmpeg: break;
        case kUnreadable: LogPrintf("video: %s could not be opened", path.c_str()); break;
        case kNoStreamInformation: LogPrintf("video: %s: no stream information", path.c_str()); break;
        case kNoPicture: LogPrintf("video: %s: no picture this player can decode", path.c_str()); break;
        }
        return false;
    }

    void OpenAudio() {
        MediaStream audio = file_.OpenAudio();
        if (audio && soundConverter_.emplace(*audio.decoder).Usable()) {
            output_.sound = PcmStream::Create(soundConverter_->Rate(), soundConverter_->Channels());
        }
        // Only a usable converter and a created stream set audio_. Otherwise it stays empty, owns
        // no packet, and the film plays silently.
        if (output_.sound) {
            output_.sound->SetPaused(true);
            output_.codecs += std::string(", ") + audio.decoder->codec->name;
            // Moved last, since the codec's name is read through the decoder just before.
            audio_ = std::move(audio);
        }
    }

    const AVFrame* NextFrame(const MediaStream& from) {
        return output_.queue.Closed() ? nullptr : file_.Receive(from);
    }

    void DecodePictures(const AVPacket* packet) {
        file_.Video().Send(packet);
        // Taking frames until none is left makes room in the decoder for the next packet.
        while (const AVFrame* frame = NextFrame(file_.Video())) {
            FilmFrame picture = output_.queue.TakeSpare();
            // A frame that cannot be converted is left out, and the film goes on with the next
            // one.
            if (pictureConverter_.Convert(*frame, picture)) {
                picture.timeMicros = TimeOf(*frame);
                output_.queue.Push(std::move(picture));
            }
        }
    }

    void DecodeSound(const AVPacket* packet) {
        audio_.Send(packet);
        while (const AVFrame* frame = NextFrame(audio_)) {
            output_.sound->Push(soundConverter_->Convert(*frame));
        }
    }

    // Times count from the first frame's stamp. With a time base of 1/30000 and a first stamp of
    // 1001, the stamp 4004 gives 3003 / 30000 s, or 100100 microseconds. The clamp turns earlier
    // stamps into 0 and keeps huge ones within the integer's range.
    int64_t TimeOf(const AVFrame& frame) {
        constexpr double kMaxMicros = 1e15;
        const bool stamped = frame.best_effort_timestamp != AV_NOPTS_VALUE;
        const double stamp = stamped ? static_cast<double>(frame.best_effort_timestamp) : 0;
        firstStamp_ = firstStamp_.value_or(stamp);
        const AVRational unit = file_.Video().stream->time_base;
        return static_cast<int64_t>(
            std::clamp((stamp - *firstStamp_) * unit.num * 1e6 / unit.den, 0.0, kMaxMicros));
    }

    DecoderOutput& output_;
    MediaFile file_;
    MediaStream audio_;
    PictureConverter pictureConverter_{SWS_BILINEAR};
    std::optional<SoundConverter> soundConverter_;
    std::optional<double> firstStamp_;
};

}  // namespace

std::optional<StartedFilm> FilmStartDecoder(const std::string& path) {
    const auto output = std::make_shared<DecoderOutput>();
    // The thread holds its own reference to the output and its own copy of the path, so it may
    // outlive this call.
    const auto thread = PlatformCreateThread([output, path] {
        FilmDecoder(*output).Run(path);
        // Closed however Run ended, so that a film that fails to open wakes the starter at once
        // instead of using up its patience.
        output->queue.Close();
        return 0;
    });
    auto picture = thread ? output->queue.Pop(kFirstPicturePatience) : std::nullopt;
    if (!picture) {
        // After a timeout the thread may still be at work, and this tells it to stop.
        output->queue.Close();
        LogPrintf("video: %s: no pictures decoded", path.c_str());
        return std::nullopt;
    }
    LogPrintf("video: playing %s (%dx%d, %s%s)", path.c_str(), picture->size.width, picture->size.height,
              output->codecs.c_str(), output->sound ? "" : ", no sound");
    // The queue's pointer shares ownership of the whole output, so the queue lives as long as
    // either side uses it.
    return StartedFilm{std::move(*picture), {output, &output->queue}, output->sound};
}

}  // namespace vantral
