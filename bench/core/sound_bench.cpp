/*
 * Measures the cost of sound mixing and film playback as ratios, then the growth of resident
 * memory over a long film and over many changes of music track. The ratios set the mixer against a
 * minimal interpolation loop, and a film played through OpenFilm against the same kind of video
 * decoded with plain FFmpeg calls. All of it depends on the scratch game folder, the FFmpeg
 * libraries and the silent audio driver that RunComparisons prepares first, and each measurement
 * makes its own media files in that folder.
 */
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <limits>

#include "bench/support/comparison.h"
#include "core/platform/settings.h"
#include "core/platform/thread.h"
#include "core/sound/film/ffmpeg.h"
#include "core/sound/mixer/mixer.h"
#include "core/sound/music/cd_player.h"
#include "tests/core/sound/open_film.h"
#include "tests/support/game_folder.h"
#include "tests/support/media.h"

namespace vantral {
namespace {

constexpr int kVoices = 32;
constexpr int kSourceRate = 22050;
constexpr int kOutputRate = 48000;
// 48,000 / 100 = 480 frames, which is 10 ms of output.
constexpr int kBlockFrames = kOutputRate / 100;

constexpr double kMaxGrowthMegabytes = 4;

// One second of mono sound at the source rate.
std::vector<int16_t> Noise() {
    std::vector<int16_t> samples(kSourceRate);
    std::ranges::generate(samples, [] { return static_cast<int16_t>(std::rand()); });
    return samples;
}

void MixVoices(benchmark::State& state) {
    const std::vector<int16_t> noise = Noise();
    const auto* bytes = reinterpret_cast<const uint8_t*>(noise.data());
    // Sized once and never grown, because the mixer is given pointers to the elements. It is also
    // declared before the mixer, so it is destroyed after it.
    std::vector<Voice> voices(kVoices);
    Mixer scene;
    for (Voice& voice : voices) {
        // Every voice loops, since a second of sound lasts only 100 blocks and the voices would
        // otherwise fall silent during the timing. The source rate differs from the output rate,
        // so each one also needs resampling.
        voice = {.format = WaveFormat::Pcm(kSourceRate, 1, 16),
                 .data = std::make_shared<Bytes>(bytes, bytes + std::span(noise).size_bytes()),
                 .playing = true,
                 .looping = true,
                 .volume = -600,
                 .is3D = true,
                 .spatial = Deferrable(Sound3DParams{.position = {3, 0, -4}})};
        scene.soundBuffers.push_back(&voice);
    }
    std::vector<StereoFrame> block(kBlockFrames);
    while (state.KeepRunning()) {
        scene.Mix(block, kOutputRate);
        benchmark::DoNotOptimize(block.data());
    }
}

// The least that mixing can be: linear interpolation and two fixed gains for each voice.
void InterpolateAndAdd(benchmark::State& state) {
    const std::vector<int16_t> noise = Noise();
    std::vector<StereoFrame> block(kBlockFrames);
    while (state.KeepRunning()) {
        std::ranges::fill(block, StereoFrame{});
        for (int voice = 0; voice < kVoices; ++voice) {
            // Each voice starts one sample later than the last. The furthest position is 31 + 479
            // * 0.459, about 251, so reading index + 1 stays far inside the 22,050 samples and
            // needs no check.
            double position = voice;
            for (StereoFrame& frame : block) {
                const auto index = static_cast<int>(position);
                // At position 10.25 this gives sample 10 plus a quarter of the step to sample 11.
                const float sample =
                    noise[index] + (noise[index + 1] - noise[index]) * static_cast<float>(position - index);
                frame.left += sample * 0.3F;
                frame.right += sample * 0.6F;
                position += static_cast<double>(kSourceRate) / kOutputRate;
            }
        }
        benchmark::DoNotOptimize(block.data());
    }
}

// As the game plays it, but without waiting for a frame to be due.
void PlayFilm(const char* name, const std::function<void(uint32_t frameNumber)>& eachFrame = {}) {
    const OpenFilm film(name);
    std::vector<uint16_t> screen(640 * 480);
    while (!film.AtEnd()) {
        film.DrawInto(screen, 640);
        // An empty function is the default and is skipped. Otherwise it runs after each frame is
        // drawn and before the film moves on.
        if (eachFrame) {
            eachFrame(film->frameNumber);
        }
        film.Advance();
    }
}

void DecodeBare(const char* name) {
    AVFormatContext* opened = nullptr;
    ffmpeg.avformat_open_input(&opened, name, nullptr, nullptr);
    // Ownership is taken only now, as avformat_open_input fills in the pointer itself.
    const FfmpegPtr<AVFormatContext> format(opened);
    ffmpeg.avformat_find_stream_info(opened, nullptr);
    // Stream 0 is the video because the file is made from a single video source and has no sound.
    const AVCodecParameters& video = *format->streams[0]->codecpar;
    const AVCodec* codec = ffmpeg.avcodec_find_decoder(video.codec_id);
    const FfmpegPtr<AVCodecContext> decoder(ffmpeg.avcodec_alloc_context3(codec));
    ffmpeg.avcodec_parameters_to_context(decoder.get(), &video);
    // Has to be set before avcodec_open2, which starts the decoder's threads.
    decoder->thread_count = 4;
    ffmpeg.avcodec_open2(decoder.get(), codec, nullptr);

    // The size is the same on both sides, so the scaler only converts the colours. The input
    // format is fixed to the one that MakeMedia was asked for.
    const FfmpegPtr<SwsContext> scaler(
        ffmpeg.sws_getCachedContext(nullptr, video.width, video.height, AV_PIX_FMT_YUV420P, video.width,
                                    video.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    const FfmpegPtr<AVPacket> packet(ffmpeg.av_packet_alloc());
    const FfmpegPtr<AVFrame> frame(ffmpeg.av_frame_alloc());
    Bytes pixels(4 * video.width * video.height);
    // RGBA is packed into one plane, so the other three pointers and strides stay zero.
    uint8_t* const planes[4] = {pixels.data()};
    const int strides[4] = {4 * video.width};
    // When no packet is left, the loop makes one more pass with a null packet. That tells the
    // decoder to hand over the frames it still holds, and the inner loop converts them before the
    // outer one ends.
    for (bool more = true; more; ffmpeg.av_packet_unref(packet.get())) {
        more = ffmpeg.av_read_frame(opened, packet.get()) >= 0;
        ffmpeg.avcodec_send_packet(decoder.get(), more ? packet.get() : nullptr);
        while (ffmpeg.avcodec_receive_frame(decoder.get(), frame.get()) >= 0) {
            ffmpeg.sws_scale(scaler.get(), frame->data, frame->linesize, 0, video.height, planes, strides);
        }
    }
}

// The processor time of all threads, since a film's work is spread over several.
double CpuSecondsOf(const std::function<void()>& work) {
    const std::clock_t start = std::clock();
    work();
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

void CompareFilmDecoding(const fs::path& folder) {
    MakeMedia(folder / "hd.mp4", "-f lavfi -i testsrc2=s=1280x720:r=30:d=2 -pix_fmt yuv420p");
    // The first run loads the libraries, and under an emulator translates them.
    PlayFilm("hd.smk");
    double ours = std::numeric_limits<double>::infinity();
    double bare = ours;
    // The sides take turns and each keeps its best round, so a passing load on the machine is
    // unlikely to decide the ratio.
    for (int round = 0; round < 3; ++round) {
        ours = std::min(ours, CpuSecondsOf([] { PlayFilm("hd.smk"); }));
        bare = std::min(bare, CpuSecondsOf([] { DecodeBare("hd.mp4"); }));
    }
    ReportTimes("replacement film of 720p / bare FFmpeg to RGBA", 1.3, ours, bare);
}

double ResidentMegabytes() {
    size_t size = 0;
    size_t residentPages = 0;
    // The second number in statm is the resident size in pages: 2,560 pages of 4,096 bytes are 10
    // MB.
    std::ifstream("/proc/self/statm") >> size >> residentPages;
    return static_cast<double>(residentPages) * getpagesize() / (1 << 20);
}

void MeasureLongFilm(const fs::path& folder) {
    constexpr uint32_t kSettledFrame = 300;
    MakeMedia(folder / "long.mp4", "-f lavfi -i testsrc2=s=160x120:r=30:d=100 -pix_fmt yuv420p");
    double settled = 0;
    double peak = 0;
    PlayFilm("long.smk", [&](uint32_t frameNumber) {
        // Up to the settled frame, both values follow the current size. After it only the peak can
        // rise, so the growth starts from 0 and can't be negative.
        peak = frameNumber <= kSettledFrame ? settled = ResidentMegabytes()
                                            : std::max(peak, ResidentMegabytes());
    });
    ReportFigure("memory growth over a film of 3000 frames", kMaxGrowthMegabytes, peak - settled, "MB");
}

void ChangeTracks(int count) {
    for (int change = 0; change < count; ++change) {
        // The track numbers run 2, 3, 4, 5 and back to 2, which are the four files that
        // MeasureTrackChanges makes, each in another format.
        MusicPlayTrack(2 + change % 4, nullptr);
        // The tracks last five seconds, so each change interrupts one that is far from its end.
        PlatformSleep(20);
    }
    MusicStopTrack(false);
}

void MeasureTrackChanges(const fs::path& folder) {
    for (const char* name : {"Track02.ogg", "Track03.mp3", "Track04.flac", "Track05.wav"}) {
        MakeMedia(folder / "music" / name, "-f lavfi -i sine=d=5 -ac 2");
    }
    // Ten turns of each format come before the baseline, so that what is loaded once does not
    // count as growth. The 300 changes after it are 75 turns of each.
    ChangeTracks(40);
    const double settled = ResidentMegabytes();
    ChangeTracks(300);
    ReportFigure("memory growth over 300 track changes", kMaxGrowthMegabytes, ResidentMegabytes() - settled,
                 "MB");
}

}  // namespace

void RunComparisons() {
    // Must be set before SDL opens its audio. The dummy driver needs no sound device.
    setenv("SDL_AUDIO_DRIVER", "dummy", 1);
    settings.movies = MovieMode::kOriginal;
    const ScratchGameFolder folder;
    ProvideFfmpeg(folder.Path());

    Compare("mixing 32 voices / interpolate and add", 3, MixVoices, InterpolateAndAdd);
    CompareFilmDecoding(folder.Path());
    MeasureLongFilm(folder.Path());
    MeasureTrackChanges(folder.Path());
}

}  // namespace vantral
