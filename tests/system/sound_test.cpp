/*
 * Runs guests that play sound and checks what they report, what the logs say and what the mixer
 * puts out. Tests that need the mix set SoundDump before the run, and SoundsOf then cuts
 * vantral_mix.wav into one Sound for each stretch between silences. The sounds keep the order of
 * the recording, so the tests match them by position. Counted cycles and the highest sample of a
 * side give the pitch and gain to compare with worked-out values.
 */
#include <algorithm>

#include "tests/support/media.h"
#include "tests/system/harness/installation.h"

namespace vantral {
namespace {

using testing::ContainsRegex;

// Of SDL's dummy and disk devices, and of the mix without a device.
constexpr double kRate = 44100;

struct Sound {
    std::vector<int> left;
    std::vector<int> right;

    [[nodiscard]] double Seconds() const { return static_cast<double>(left.size()) / kRate; }

    // Counts the steps from below zero to zero or above on the left side, one for each cycle of a
    // plain tone. The count can be one short at the start, which matters less the longer the sound
    // lasts.
    [[nodiscard]] double Hertz() const {
        int rises = 0;
        for (size_t index = 1; index < left.size(); ++index) {
            rises += left[index - 1] < 0 && left[index] >= 0 ? 1 : 0;
        }
        return rises / Seconds();
    }
};

// The stretches of the mix between its silences.
std::vector<Sound> SoundsOf(const Installation& game) {
    // In frames, about 2.3 ms. Fewer silent frames belong to the sound around them, as a wave
    // passes through zero too.
    constexpr size_t kShortestSilence = 100;
    const std::vector<int16_t> mix = DecodeSound(game / "vantral_mix.wav");
    std::vector<Sound> sounds;
    // Starts at the limit so that the first frame with sound opens an entry; sounds.back() below
    // needs one.
    size_t silence = kShortestSilence;
    // Left and right alternate. Comparing index + 1 leaves out an unpaired last sample and copes
    // with an empty mix, where size() - 1 would wrap round.
    for (size_t index = 0; index + 1 < mix.size(); index += 2) {
        if (mix[index] == 0 && mix[index + 1] == 0) {
            ++silence;
            continue;
        }
        if (silence >= kShortestSilence) {
            sounds.emplace_back();
            silence = 0;
        }
        Sound& sound = sounds.back();
        // Puts back a short silence so that no time is lost: after 3 silent frames, 4 are added.
        // Silence at the end is never added.
        sound.left.insert(sound.left.end(), silence, 0);
        sound.right.insert(sound.right.end(), silence, 0);
        sound.left.push_back(mix[index]);
        sound.right.push_back(mix[index + 1]);
        silence = 0;
    }
    return sounds;
}

TEST(DirectSound, AnswersEveryMethod) {
    const Installation game("direct_sound");
    game.Set("Debug", "SoundLog", "1");
    EXPECT_EQ(game.Run(), 0);
    EXPECT_EQ(game.Report(),
              "device 0 Primary Sound Driver ()\n"
              "device 0 Primary Sound Driver ()\n"
              "device 564e544c Vantral sound (vantral)\n"
              "device 0 Primary Sound Capture Driver ()\n"
              "device 564e544c Vantral capture (silent) (vantral)\n");
    EXPECT_EQ(CountOccurrences(game.Log(), "sound: game uses Buffer::Play\n"), 1);
    EXPECT_THAT(game.Log(), HasSubstr("sound: primary format 11025 Hz, 8-bit, 1 channel(s)"));

    const std::string soundLog = Slurp(game / "VantralSound.log");
    for (const char* line :
         {"#1: created, 1000 bytes, 22050 Hz 16-bit stereo\n", "#2 ?: duplicate of #1\n",
          "#1 ?: Play LOOPING at 400, volume -300, frequency 22050\n", "#1 ?: released while looping\n"}) {
        EXPECT_THAT(soundLog, HasSubstr(line));
    }
}

TEST(DirectSound, PlaysAToneAtItsPitchAndGains) {
    const Installation game("tones");
    game.Set("Debug", "SoundDump", "1");
    const fs::path device = game / "device.raw";
    // The disk driver writes what SDL would play to device.raw, so both the mix and the device's
    // samples can be checked.
    ASSERT_EQ(
        game.Run({.environment = {{"SDL_AUDIO_DRIVER", "disk"}, {"SDL_AUDIO_DISK_OUTPUT_FILE", device}}}), 0);
    EXPECT_THAT(game.Log(), HasSubstr("sound: Vantral's mixer -> SDL3 (disk), 44100 Hz stereo"));

    // The peak at full gain, in 16-bit units. A gain of 0.5012 is -6 dB and should peak at 8019;
    // 0.05012 is -26 dB, at 802.
    constexpr double kLevel = 16000;
    const struct {
        const char* name;
        double hertz, left, right;
    } expected[] = {
        {"plain", 441, 1, 1},
        {"slower, softer and to the left", 220.5, 0.5012, 0.05012},
        {"four metres to the right", 441, 0.16622 / 4, 0.25},
        {"under the master volume", 441, 0.1, 0.1},
    };
    const std::vector<Sound> sounds = SoundsOf(game);
    ASSERT_EQ(sounds.size(), std::size(expected));
    // The sounds have no names, so the guest must play them in the table's order. The size check
    // above keeps the pointer within the vector.
    for (const Sound* sound = sounds.data(); const auto& each : expected) {
        EXPECT_NEAR(sound->Hertz(), each.hertz, 0.5) << each.name;
        EXPECT_NEAR(std::ranges::max(sound->left), each.left * kLevel, 2) << each.name;
        EXPECT_NEAR(std::ranges::max(sound->right), each.right * kLevel, 2) << each.name;
        ++sound;
    }
    const auto delivered = ValuesOf<float>(Slurp(device));
    ASSERT_FALSE(delivered.empty());
    // The device gets floats, in which the level of 16000 is 16000 / 32768 = 0.488.
    EXPECT_NEAR(std::ranges::max(delivered) * 32768, kLevel, 2);
}

class StreamingBuffer : public testing::TestWithParam<std::string> {};

TEST_P(StreamingBuffer, PlaysWithoutAGap) {
    const Installation game("tones");
    game.Set("Debug", "SoundDump", "1");
    // SDL has no driver called absent, so that run has no device; the mix must come out the same.
    ASSERT_EQ(game.Run({.arguments = {"stream"}, .environment = {{"SDL_AUDIO_DRIVER", GetParam()}}}), 0);
    EXPECT_EQ(CountOccurrences(game.Log(), "the game runs silently"), GetParam() == "dummy" ? 0 : 1);

    const std::vector<Sound> sounds = SoundsOf(game);
    ASSERT_EQ(sounds.size(), 1);
    EXPECT_GT(sounds[0].Seconds(), 1.9);
    // The guest streams a triangle wave of 2000 frames that peaks at 10000: frames 500 and 1500
    // are both 5000. A dropped or repeated block breaks the pattern. Frames count from 1, as
    // SoundsOf leaves out the zero at the start.
    for (int index = 0; const int sample : sounds[0].left) {
        const int phase = ++index % 2000;
        ASSERT_NEAR(sample, 10 * std::min(phase, 2000 - phase), 1) << "frame " << index;
    }
}

INSTANTIATE_TEST_SUITE_P(Driver, StreamingBuffer, testing::Values("dummy", "absent"),
                         [](const auto& test) { return test.param; });

TEST(CdMusic, PlaysFilesAndTellsTheGame) {
    const Installation game("cd_music");
    // Track 2 exists twice: the 500 Hz checked below show that the .ogg was taken and not the .wav
    // at 100 Hz.
    MakeMedia(game / "music/Track02.ogg", "-f lavfi -i aevalsrc=sin(2*PI*500*t)/2:s=48000:d=0.8");
    MakeMedia(game / "music/Track02.wav", "-f lavfi -i sine=f=100:d=0.1");
    MakeMedia(game / "music/track3.wav", "-f lavfi -i sine=r=8000:d=0.1");
    Spill(game / "music/Track04.mp3", "not music");
    MakeMedia(game / "music/Track05.ogg", "-f lavfi -i sine=d=0.1 -ac 6");
    MakeMedia(game / "music/Track07.flac", "-f lavfi -i anullsrc=r=8000:d=600");
    game.Set("Debug", "SoundDump", "1");
    game.Set("Audio", "MusicVolume", "50");
    EXPECT_EQ(game.Run(), 0);
    EXPECT_THAT(game.Log(), ContainsRegex("music: could not read .*Track04.mp3"));
    EXPECT_THAT(game.Log(), HasSubstr("Track05.ogg has 6 channels (only mono/stereo)"));
    EXPECT_THAT(game.Log(), HasSubstr("music: no file for CD track 6"));

    const std::vector<Sound> sounds = SoundsOf(game);
    ASSERT_FALSE(sounds.empty());
    EXPECT_NEAR(sounds[0].Hertz(), 500, 15);
    // The file's sine peaks at 16384, and a MusicVolume of 50 halves that.
    EXPECT_NEAR(std::ranges::max(sounds[0].right), 8192, 600);

    game.Set("Audio", "CDMusic", "0");
    EXPECT_EQ(game.Run(), 0);
    EXPECT_EQ(game.Report(), "open: 306\n");
}

TEST(StandIn, PlaysMusicUntilItsMissionAndLogsItsSounds) {
    const VirtualDisplay display;
    const Installation game(kStandIn);
    game.Set("Debug", "SoundLog", "1");
    game.Set("Display", "Movies", "Skip");
    game.UsePlainGraphics();
    // Ten minutes long, so that the track does not end by itself before the click on the mission
    // aborts it.
    MakeMedia(game / "music/Track03.flac", "-f lavfi -i anullsrc=r=8000:d=600");
    RunningGame running = game.Start({.display = &display});
    ASSERT_TRUE(running.WaitForReport("music: track 2 ended"));
    ASSERT_TRUE(running.WaitForLog("music: playing CD track 3"));
    display.PressKey("F11");
    ASSERT_TRUE(running.WaitForLog("sound: marker 1 in VantralSound.log"));
    constexpr int kPlayMissionX = 304;
    constexpr int kPlayMissionY = 220;
    display.Click(kPlayMissionX, kPlayMissionY);
    ASSERT_TRUE(running.WaitForReport("music: track 3 aborted"));

    const std::string soundLog = Slurp(game / "VantralSound.log");
    for (const char* line : {"mmio: ", "click.wav: Play at 0",
                             "#3 c_ex_blast.wav: Unlock 44100+0 bytes = c_ex_blast.wav\n", "= MARKER 1 ("}) {
        EXPECT_THAT(soundLog, HasSubstr(line));
    }
}

}  // namespace
}  // namespace vantral
