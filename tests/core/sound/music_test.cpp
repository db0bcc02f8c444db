/*
 * Checks music decoding against a second decoder and drives the track player through its public
 * calls. The parameterised tests generate a file per format, read it back through OpenMusicFile
 * and compare it sample by sample, then repeat the opening with damaged bytes. Wave files are also
 * assembled by hand from chunks, so that sizes and formats can disagree with the content. The
 * player tests observe their effects from outside: messages taken from the platform queue, the
 * log, and mixer.pcmStreams, which they read while holding soundMutex.
 */
#include <gmock/gmock.h>

#include <cfenv>

#include "common/byte_writer.h"
#include "common/text.h"
#include "core/graphics/fpu.h"
#include "core/platform/settings.h"
#include "core/sound/mixer/mixer.h"
#include "core/sound/music/cd_player.h"
#include "core/sound/music/decoder.h"
#include "core/win32/sdl/message_queue.h"
#include "tests/core/sound/damage.h"
#include "tests/support/game_folder.h"
#include "tests/support/media.h"
#include "tests/support/wait_until.h"

namespace vantral {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The left channel sweeps upwards and the right holds a steady tone, so swapped or merged channels
// show up as differing samples. At 32000 Hz, 0.4 seconds give 12,800 frames, or 25,600 samples.
// The trailing space lets a format's options be appended directly.
constexpr std::string_view kTwoSweeps = "-f lavfi -i aevalsrc=sin(9000*t*t)/3|sin(2000*t)/4:s=32000:d=0.4 ";

// Read counts frames, not samples, and a count of 0 ends the loop. With two channels, 300 frames
// mean that 600 values of the chunk are valid; the rest is left over from earlier reads and must
// not be copied.
std::vector<int16_t> ReadAll(Decoder& decoder) {
    std::vector<int16_t> samples;
    // An odd size cannot be filled by whole stereo frames: at most 500 of them fit into 1001
    // values.
    std::vector<int16_t> chunk(1001);
    while (const size_t frames = decoder.Read(chunk)) {
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + frames * decoder.channels);
    }
    return samples;
}

struct Format {
    const char* file;
    const char* options;
    // The largest allowed difference of a sample. Zero marks a lossless format, for which the
    // lengths must match exactly as well.
    int tolerance;
};

class MusicFormats : public GameFolderTest, public testing::WithParamInterface<Format> {
protected:
    void SetUp() override {
        MakeMedia(folder / GetParam().file, std::string(kTwoSweeps) + GetParam().options);
    }
};

TEST_P(MusicFormats, MatchAnotherDecoder) {
    // A file is opened, and its decoder's tables computed, on the game's thread.
    KeepFpuSinglePrecision();
    const auto decoder = OpenMusicFile(GetParam().file);
    // Opening alone runs with the game's FPU state. The default environment returns before samples
    // are read and compared.
    std::fesetenv(FE_DFL_ENV);
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(decoder->channels, 2);
    EXPECT_EQ(decoder->rate, 32000);

    const std::vector<int16_t> ours = ReadAll(*decoder);
    const std::vector<int16_t> theirs = DecodeSound(folder / GetParam().file);
    // Decoders of a lossy format differ in how much of its last block's padding they keep.
    EXPECT_NEAR(ours.size(), theirs.size(), GetParam().tolerance > 0 ? 2048 : 0);
    for (size_t index = 0; index < std::min(ours.size(), theirs.size()); ++index) {
        ASSERT_NEAR(ours[index], theirs[index], GetParam().tolerance) << "sample " << index;
    }
    // A drained decoder has to stay at its end and not start over.
    EXPECT_THAT(ReadAll(*decoder), IsEmpty());
}

TEST_P(MusicFormats, SurviveDamage) {
    const std::string whole = Slurp(folder / GetParam().file);
    for (const std::string& copy : DamagedCopies(whole, 40, 160)) {
        Spill(folder / GetParam().file, copy);
        if (const auto decoder = OpenMusicFile(GetParam().file)) {
            // A damaged copy may be refused or opened, but an opened one must come to an end. The
            // limit is far above the 25,600 samples of the whole file and catches a decoder that
            // runs away.
            EXPECT_LT(ReadAll(*decoder).size(), 1'000'000);
        }
    }
    // Unlike a damaged copy, a file with nothing recognisable in it has to be refused outright.
    for (const std::string& rubbish : {std::string(), std::string(5000, 'x')}) {
        Spill(folder / GetParam().file, rubbish);
        EXPECT_EQ(OpenMusicFile(GetParam().file), nullptr);
    }
}

// GoogleTest accepts only letters, digits and underscores in these names, so "a.ogg" becomes
// "a_ogg".
INSTANTIATE_TEST_SUITE_P(Music, MusicFormats,
                         testing::Values(Format{"a.ogg", "-c:a libvorbis", 1},
                                         Format{"a.mp3", "-write_xing 0", 2},
                                         Format{"a.flac", "-sample_fmt s16", 0},
                                         Format{"ogg.flac", "-sample_fmt s16 -c:a flac -f ogg", 0},
                                         Format{"a.WAV", "", 0}),
                         [](const auto& test) { return ReplaceAll(test.param.file, ".", "_"); });

// The size is written as given and is not derived from the content, which lets a test declare too
// much or too little. Padding is left to the caller too.
std::string Chunk(std::string_view id, uint32_t size, std::string_view content) {
    return std::string(AsText(ByteWriter().Text(id).U32(size).Text(content).View()));
}

// Appending as many zeros as the wanted size guarantees that the cut stays in range: 40 gives the
// format followed by zeros, 14 gives a truncated format.
std::string FormatChunk(const WaveFormat& format, uint32_t size = sizeof(WaveFormat)) {
    return Chunk("fmt ", size, AsText(ByteWriter().Write(format).Zeros(size).View().first(size)));
}

// The outer size is 0, so the files expected to open also show that the opener does not depend on
// it.
std::string Wave(const std::string& chunks) { return Chunk("RIFF", 0, "WAVE" + chunks); }

TEST(WaveFiles, AreCheckedChunkByChunk) {
    const WaveFormat stereo = WaveFormat::Pcm(44100, 2, 16);
    // Ten bytes hold two whole stereo frames of 4 bytes, hence 4 samples. The odd "ee" is dropped,
    // and JUNK lies beyond the declared size and must not be heard.
    const std::string data = Chunk("data", 10, "aabbccddeeJUNK");
    // LIST with size 3 carries a fourth byte because chunks start at even offsets. A size of
    // 0xFFFFFFF8 plus the 8 bytes of the chunk's header is 0 in 32 bits, so a careless skip would
    // land on the same chunk again.
    const struct {
        const char* name;
        std::string chunks;
        size_t samples;  // 0 when it is refused.
    } cases[] = {
        {"long format", FormatChunk(stereo, 40) + data, 4},
        {"padded chunk", Chunk("LIST", 3, "abc-") + FormatChunk(stereo) + data, 4},
        {"data of unknown length", FormatChunk(stereo) + Chunk("data", 0xFFFFFFFF, "aabb"), 2},
        {"short format", FormatChunk(stereo, 14) + data, 0},
        {"a skip that would wrap", FormatChunk(stereo) + Chunk("LIST", 0xFFFFFFF8, "") + data, 0},
        {"huge rate", FormatChunk(WaveFormat::Pcm(0x7FFFFFFF, 2, 16)) + data, 0},
        {"no rate", FormatChunk(WaveFormat::Pcm(0, 2, 16)) + data, 0},
        {"no channels", FormatChunk(WaveFormat::Pcm(44100, 0, 16)) + data, 0},
        {"eight bits", FormatChunk(WaveFormat::Pcm(44100, 2, 8)) + data, 0},
        {"no data", FormatChunk(stereo), 0},
        {"no format", data, 0},
    };
    const ScratchGameFolder folder;
    for (const auto& each : cases) {
        Spill(folder / "a.wav", Wave(each.chunks));
        const auto decoder = OpenMusicFile("a.wav");
        ASSERT_EQ(decoder != nullptr, each.samples > 0) << each.name;
        EXPECT_EQ(decoder ? ReadAll(*decoder).size() : 0, each.samples) << each.name;
    }
}

class CdPlayer : public GameFolderTest {
protected:
    static constexpr uint32_t kSuccessful = 1;
    static constexpr uint32_t kAborted = 4;

    // At 100 Hz, mono and 16 bits, a second takes 200 bytes, so the track lasts 1000 seconds and
    // cannot run out during a test.
    void SetUp() override {
        constexpr uint32_t kBytes = 200'000;
        Spill(folder / "music/Track02.wav", Wave(FormatChunk(WaveFormat::Pcm(100, 1, 16)) +
                                                 Chunk("data", kBytes, std::string(kBytes, 'x'))));
    }

    // Takes the waiting messages off the queue, so a second call reports only what was posted
    // since the first.
    static std::vector<uint32_t> Notices() {
        std::vector<uint32_t> notices;
        while (const auto message = PlatformPeekMessage({}, true)) {
            notices.push_back(message->wParam);
        }
        return notices;
    }

    HWND window = PointerAt<WindowHandle>(0x1234);
};

TEST_F(CdPlayer, FallsSilentAtOnceForAMission) {
    MusicPlayTrack(2, window);
    MusicOnMissionStart();
    // The second start finds nothing playing and must not post another notice.
    MusicOnMissionStart();
    EXPECT_FALSE(MusicPlaying());
    EXPECT_THAT(Notices(), ElementsAre(kAborted));
    EXPECT_THAT(folder.Log(), HasSubstr("music: mission started, track stopped"));
    const std::lock_guard lock(soundMutex);
    EXPECT_THAT(mixer.pcmStreams, IsEmpty());
}

// Switching off is silent towards the game. Switching on reports the track as finished, once, even
// when the call is repeated.
TEST_F(CdPlayer, AsksForTheNextTrackWhenSwitchedOnAgain) {
    MusicPlayTrack(2, window);
    MusicSwitch(false);
    EXPECT_FALSE(MusicPlaying());
    EXPECT_THAT(Notices(), IsEmpty());
    MusicSwitch(true);
    MusicSwitch(true);
    EXPECT_THAT(Notices(), ElementsAre(kSuccessful));
}

TEST_F(CdPlayer, FollowsTheVolumeSetting) {
    MusicPlayTrack(2, nullptr);
    settings.musicVolume = 25;
    // The setting is a percentage that a playing stream picks up without another call, so the test
    // polls. The lock is taken afresh for each poll, leaving others a chance to change the stream
    // in between. 0.25 is exact in a float, which makes the equality reliable.
    EXPECT_TRUE(WaitUntil([] {
        const std::lock_guard lock(soundMutex);
        return mixer.pcmStreams.at(0)->volume == 0.25F;
    }));
    MusicStopTrack(false);
}

}  // namespace
}  // namespace vantral
