/*
 * Wraps the MP3 and FLAC readers of miniaudio as Decoders. Each open function returns null if the
 * library cannot open the file; otherwise the object owns the library's state and releases it in
 * its destructor.
 */
#include "core/platform/path.h"
#include "core/sound/music/formats.h"

// dr_mp3 and dr_flac lie inside miniaudio, which shows them only to the file that holds its implementation.
#define MINIAUDIO_IMPLEMENTATION
// Makes the library's functions local to this file, and keeps the many that are not called from
// causing warnings.
#define MA_API [[maybe_unused]] static
#define MA_NO_DEVICE_IO
#define MA_NO_ENCODING
#define MA_NO_ENGINE
#define MA_NO_GENERATION
#define MA_NO_NODE_GRAPH
#define MA_NO_RESOURCE_MANAGER
#define MA_NO_THREADING
#define MA_NO_WAV
#include <miniaudio.h>

namespace vantral {
namespace {

class Mp3Decoder final : public Decoder {
public:
    explicit Mp3Decoder(const char* hostPath) : opened_(ma_dr_mp3_init_file(&mp3_, hostPath, nullptr) != 0) {
        channels = mp3_.channels;
        rate = mp3_.sampleRate;
    }

    ~Mp3Decoder() override {
        if (opened_) {
            ma_dr_mp3_uninit(&mp3_);
        }
    }

    [[nodiscard]] bool Opened() const { return opened_; }

    size_t Read(std::span<int16_t> buffer) override {
        // The library counts in frames, the buffer in samples: 4096 samples of stereo are 2048
        // frames.
        return ma_dr_mp3_read_pcm_frames_s16(&mp3_, buffer.size() / channels, buffer.data());
    }

private:
    // Must stay declared before opened_, whose initialiser fills it. Members are initialised in
    // order of declaration, so the other way round the braces would wipe the opened state.
    ma_dr_mp3 mp3_{};
    bool opened_;
};

class FlacDecoder final : public Decoder {
public:
    explicit FlacDecoder(ma_dr_flac* flac) : flac_(flac) {
        channels = flac->channels;
        rate = flac->sampleRate;
    }

    ~FlacDecoder() override { ma_dr_flac_close(flac_); }

    size_t Read(std::span<int16_t> buffer) override {
        return ma_dr_flac_read_pcm_frames_s16(flac_, buffer.size() / channels, buffer.data());
    }

private:
    ma_dr_flac* flac_;
};

}  // namespace

std::unique_ptr<Decoder> OpenMp3Decoder(std::string_view path) {
    auto decoder = std::make_unique<Mp3Decoder>(PathToHostString(path).c_str());
    return decoder->Opened() ? std::move(decoder) : nullptr;
}

std::unique_ptr<Decoder> OpenFlacDecoder(std::string_view path) {
    ma_dr_flac* flac = ma_dr_flac_open_file(PathToHostString(path).c_str(), nullptr);
    return flac != nullptr ? std::make_unique<FlacDecoder>(flac) : nullptr;
}

}  // namespace vantral
