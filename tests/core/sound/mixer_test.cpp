/*
 * Short blocks are mixed from hand-made voices and streams, and the samples, cursors and events
 * are compared with values worked out by hand. A mixer only points to its voices and queues, so
 * these are declared before it. Each call to mix moves every playing source onwards, which makes
 * the order of the calls in a test part of its expectation. The recorder takes its time as an
 * argument, and the dump is read back from disk.
 */
#include "core/sound/mixer/mixer.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <map>

#include "common/byte_writer.h"
#include "core/sound/mixer/mix_dump.h"
#include "core/sound/mixer/recorder.h"
#include "tests/support/game_folder.h"
#include "tests/support/media.h"

namespace vantral {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// At this rate a voice made by Playing advances one frame for each output frame, and a frame lasts
// one millisecond.
constexpr int kRate = 1000;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Samples of several channels are given interleaved, frame by frame.
Voice Playing(std::initializer_list<int16_t> samples, int channels = 1) {
    ByteWriter data;
    for (const int16_t sample : samples) {
        data.Write(sample);
    }
    return {.format = WaveFormat::Pcm(kRate, channels, 16),
            .data = std::make_shared<Bytes>(data.Take()),
            .playing = true};
}

// One channel of the next block, in the units of 16-bit samples.
std::vector<int> Heard(Mixer& scene, size_t frames, float StereoFrame::*channel = &StereoFrame::left) {
    // Filled with a value that no test expects, so that a mixer which added to the block instead
    // of overwriting it would be noticed.
    std::vector<StereoFrame> block(frames, {7, 7});
    scene.Mix(block, kRate);
    std::vector<int> samples;
    for (const StereoFrame& frame : block) {
        samples.push_back(std::lround(frame.*channel * 32768));
    }
    return samples;
}

// An event for each offset.
class Watcher {
public:
    Watcher(Notifications& notifications, std::initializer_list<uint32_t> offsets) {
        std::vector<PositionNotify> positions;
        for (const uint32_t offset : offsets) {
            events_[offset] = PlatformCreateEvent(false, false);
            // The notifications get a handle, while the map keeps the event itself for checking
            // later.
            positions.push_back({offset, PlatformOpenSyncObject(events_[offset])});
        }
        notifications.Assign(positions);
    }

    std::vector<uint32_t> Fired() {
        std::vector<uint32_t> fired;
        for (const auto& [offset, event] : events_) {
            // A wait without a timeout also resets the event, so each call reports only what has
            // fired since the last one, in rising order of offset.
            if (WaitForObject(*event, 0)) {
                fired.push_back(offset);
            }
        }
        return fired;
    }

private:
    std::map<uint32_t, std::shared_ptr<PlatformEvent>> events_;
};

TEST(Mixer, GivesEachPlacementItsGains) {
    // At the side, the far ear gets sqrt(2) cos(1.85 pi / 4).
    constexpr float kFarEar = 0.16622F;
    // Volume and pan are in hundredths of a decibel: -2000 is a factor of 0.1, and a pan of 2000
    // takes another 0.1 off the left. Distance gives min / (min + rolloff * (distance - min)),
    // with the distance held at the maximum: 99 becomes 8, and 2 / 8 is 0.25. In decimetres, 30
    // becomes 3, and 1 / (1 + 2 * 2) is 0.2. A divisor of zero or less gives silence.
    const struct {
        const char* name;
        int volume;
        int pan;
        Sound3DParams source;
        ListenerParams listener;
        StereoGain expected;
    } cases[] = {
        {"plain", 0, 0, {}, {}, {1, 1}},
        {"-20 dB", -2000, 0, {}, {}, {0.1F, 0.1F}},
        {"silent", -10000, 0, {}, {}, {0, 0}},
        {"fully left", 0, -10000, {}, {}, {1, 0}},
        {"partly right", -2000, 2000, {}, {}, {0.01F, 0.1F}},
        {"ahead", 0, 0, {.position = {0, 0, 4}}, {}, {0.25F, 0.25F}},
        {"behind", 0, 0, {.position = {0, 0, -1}}, {}, {0.75F, 0.75F}},
        {"right", 0, 0, {.position = {1, 0, 0}}, {}, {kFarEar, 1}},
        {"turned", 0, 0, {.position = {5, 0, 1}}, {.position = {5, 0, 0}, .front = {3, 0, 0}}, {1, kFarEar}},
        {"head-relative",
         0,
         0,
         {.position = {1, 0, 0}, .mode = Sound3DMode::kHeadRelative},
         {.position = {9, 9, 9}, .front = {0, 0, -1}},
         {kFarEar, 1}},
        {"disabled", 0, 0, {.position = {9, 0, 0}, .mode = Sound3DMode::kDisabled}, {}, {1, 1}},
        {"unknown mode", 0, 0, {.position = {0, 0, 2}, .mode = Sound3DMode{7}}, {}, {0.5F, 0.5F}},
        {"beyond the maximum",
         0,
         0,
         {.position = {0, 0, 99}, .minDistance = 2, .maxDistance = 8},
         {},
         {0.25F, 0.25F}},
        {"in decimetres",
         0,
         0,
         {.position = {0, 0, 30}},
         {.distanceFactor = 0.1F, .rolloffFactor = 2},
         {0.2F, 0.2F}},
        {"infinitely far", 0, 0, {.position = {kInfinity, 0, 0}}, {}, {0, 0}},
        {"division by zero", 0, 0, {.position = {0, 0, 2}}, {.rolloffFactor = -1}, {0, 0}},
        {"negative", 0, 0, {.position = {0, 0, 5}}, {.rolloffFactor = -1}, {0, 0}},
    };
    for (const auto& each : cases) {
        // All cases run as 3D voices. Those without a position sit at the listener, where distance
        // and direction change nothing.
        const Voice voice{
            .volume = each.volume, .pan = each.pan, .is3D = true, .spatial = Deferrable(each.source)};
        const StereoGain gain = voice.Gain(Ears(each.listener), 1);
        EXPECT_NEAR(gain.left, each.expected.left, 1e-4) << each.name;
        EXPECT_NEAR(gain.right, each.expected.right, 1e-4) << each.name;
    }
}

TEST(Mixer, InterpolatesTheLastFrameWithItselfOrTheFirst) {
    Voice voice = Playing({0, 100, 400});
    voice.frequency = kRate / 2;
    Mixer scene{{&voice}};
    // At half the rate every second value lies midway between two frames. The last frame has no
    // successor, so 400 is repeated before silence follows.
    EXPECT_THAT(Heard(scene, 8), ElementsAre(0, 50, 100, 250, 400, 400, 0, 0));
    EXPECT_FALSE(voice.playing);

    voice.playing = voice.looping = true;
    // When looping, the step after 400 leads back to the first frame, which gives 200. Eight
    // outputs are four source frames, so the cursor stands at frame 1, or byte 2.
    EXPECT_THAT(Heard(scene, 8), ElementsAre(0, 50, 100, 250, 400, 200, 0, 50));
    EXPECT_EQ(voice.CursorBytes(), 2);
}

TEST(Mixer, AddsEveryLayoutOfSamples) {
    Voice stereo = Playing({100, 300}, 2);
    Voice placed = Playing({1000, 3000}, 2);
    placed.is3D = true;
    // A disabled 3D voice has full gain in both ears, but its channels are still averaged: (1000 +
    // 3000) / 2 is 2000 on each side.
    placed.spatial.Edit(false).mode = Sound3DMode::kDisabled;
    Voice eightBit = Playing({});
    eightBit.format = WaveFormat::Pcm(kRate, 2, 8);
    *eightBit.data = {0x81, 0x7E};
    // Each voice has only one frame, so it must loop to be heard in both blocks.
    stereo.looping = placed.looping = eightBit.looping = true;

    Mixer scene{{&stereo, &placed, &eightBit}};
    EXPECT_THAT(Heard(scene, 1), ElementsAre(100 + 2000 + 256));
    EXPECT_THAT(Heard(scene, 1, &StereoFrame::right), ElementsAre(300 + 2000 - 512));
}

TEST(Mixer, NotifiesAsTheCursorPassesEvenInSilence) {
    Voice voice = Playing({1, 1, 1, 1, 1, 1, 1, 1});
    voice.looping = true;
    // The buffer is 16 bytes long, and 15 lies in the middle of its last frame.
    Watcher watcher(voice.notifications, {0, 6, 15, kOffsetStop});
    Mixer scene{.soundBuffers = {&voice}, .masterVolume = 0};

    // Three frames cover bytes 0 to 5, so offset 6 waits for the next block.
    EXPECT_THAT(Heard(scene, 3), ElementsAre(0, 0, 0));
    EXPECT_THAT(watcher.Fired(), ElementsAre(0));
    Heard(scene, 3);
    EXPECT_THAT(watcher.Fired(), ElementsAre(6));
    Heard(scene, 3);
    // This block covers bytes 12 to 15 and, after the wrap, 0 and 1.
    EXPECT_THAT(watcher.Fired(), ElementsAre(0, 15));
    Heard(scene, 8);
    EXPECT_THAT(watcher.Fired(), ElementsAre(0, 6, 15));

    voice.looping = false;
    Heard(scene, 100);
    // After 17 frames the cursor stands at byte 2, so offset 0 is not passed again before the
    // voice ends and rewinds.
    EXPECT_THAT(watcher.Fired(), ElementsAre(6, 15, kOffsetStop));
    EXPECT_EQ(voice.CursorBytes(), 0);
}

TEST(Mixer, CommitsDeferredChangesAsAWhole) {
    Voice voice;
    Mixer scene{{&voice}};
    voice.spatial.Edit(false).maxDistance = 50;
    // The first deferred edit starts from a copy of the current settings, which already has the
    // maximum of 50 but still the minimum of 1.
    voice.spatial.Edit(true).position.x = 5;
    voice.spatial.Edit(false).minDistance = 3;
    EXPECT_EQ(voice.spatial.Current().position.x, 0);

    scene.CommitDeferredSettings();
    EXPECT_EQ(voice.spatial.Current().position.x, 5);
    EXPECT_EQ(voice.spatial.Current().maxDistance, 50);
    // The commit replaces everything at once, so the minimum of 3 set directly in the meantime is
    // lost.
    EXPECT_EQ(voice.spatial.Current().minDistance, 1);
}

TEST(PcmQueue, KeepsItsLastFrameAndBypassesTheMasterVolume) {
    PcmQueue queue(kRate / 2, 1);
    queue.volume = 2;
    Mixer scene{.pcmStreams = {&queue}, .masterVolume = 0};
    queue.Push(std::vector<int16_t>{100});
    // A lone frame has nothing to be interpolated with, so it is held back until more arrives.
    EXPECT_THAT(Heard(scene, 1), ElementsAre(0));

    queue.Push(std::vector<int16_t>{200, 0});
    EXPECT_THAT(Heard(scene, 1), ElementsAre(200));
    queue.paused = true;
    EXPECT_THAT(Heard(scene, 1), ElementsAre(0));
    queue.paused = false;
    // The queue runs at half the rate and twice the volume. The pause did not move it, so it goes
    // on midway between 100 and 200: 150 * 2 is 300, then come 400, 200 and 0.
    EXPECT_THAT(Heard(scene, 4, &StereoFrame::right), ElementsAre(300, 400, 200, 0));
    EXPECT_TRUE(queue.Drained());
}

TEST(PcmQueue, DoesNotExtrapolateAfterAnUnderrun) {
    PcmQueue queue(kRate * 4, 1);
    Mixer scene{.pcmStreams = {&queue}};
    queue.Push(std::vector<int16_t>{10, 20});
    // Each output steps over four frames, so the second lies beyond the two that are queued and
    // stays silent.
    EXPECT_THAT(Heard(scene, 2), ElementsAre(10, 0));
    queue.Push(std::vector<int16_t>{1000, 1000});
    // The position has stopped at the last frame, 20, instead of running on into samples that had
    // not arrived.
    EXPECT_THAT(Heard(scene, 1), ElementsAre(20));
}

TEST(PcmQueue, LosesNothingWhenItCompacts) {
    std::vector<int16_t> samples;
    for (int frame = 0; frame < 40000; ++frame) {
        // The right channel counts up by one every two frames, so a lost or repeated stretch would
        // show.
        samples.insert(samples.end(), {0, static_cast<int16_t>(frame / 2)});
    }
    PcmQueue queue(kRate, 2);
    queue.Push(samples);
    Mixer scene{.pcmStreams = {&queue}};
    Heard(scene, 35000);
    EXPECT_THAT(Heard(scene, 3, &StereoFrame::right), ElementsAre(17500, 17500, 17501));
    // 35003 of the 40000 frames have been taken, which leaves 4997, or 4.997 seconds at this rate.
    EXPECT_DOUBLE_EQ(queue.BufferedSeconds(), 4.997);
}

TEST(Recorder, RunsWithTheClock) {
    // At 22050 bytes a second the buffer lasts exactly 0.2 seconds. Times are in microseconds.
    Recorder recorder(WaveFormat::Pcm(11025, 1, 16), 4410);
    Watcher watcher(recorder.notifications, {0, 3000, kOffsetStop});
    recorder.Start(true, 1'000'000);
    recorder.Tick(1'150'000);
    // After 0.15 seconds about 3300 bytes are in, past both offsets. The tick at 0.21 seconds has
    // wrapped and passes 0 again.
    EXPECT_THAT(watcher.Fired(), ElementsAre(0, 3000));
    recorder.Tick(1'190'000);
    EXPECT_THAT(watcher.Fired(), IsEmpty());
    recorder.Tick(1'210'000);
    EXPECT_THAT(watcher.Fired(), ElementsAre(0));

    recorder.Start(true, 2'000'000);
    recorder.Stop(2'100'000);
    // A new start begins at 0, and 0.1 seconds give 1102 whole frames, or 2204 bytes. Once
    // stopped, the cursor no longer follows the clock.
    EXPECT_EQ(recorder.Cursor(9'000'000), 2204);
    EXPECT_THAT(watcher.Fired(), ElementsAre(kOffsetStop));

    // Without looping, recording ends by itself when the buffer is full after 0.2 seconds, and the
    // cursor returns to 0.
    recorder.Start(false, 10'000'000);
    EXPECT_TRUE(recorder.Capturing(10'199'000));
    recorder.Tick(10'200'000);
    EXPECT_FALSE(recorder.Capturing(10'200'000));
    EXPECT_EQ(recorder.Cursor(10'200'000), 0);
    EXPECT_THAT(watcher.Fired(), IsEmpty());
}

TEST(MixDump, IsAWaveFileFromItsFirstBlockToItsMinute) {
    const ScratchGameFolder folder;
    MixDump dump;
    dump.Open("mix.wav");
    dump.Write(std::vector<StereoFrame>{{-1.5F, 1.7F}, {0.5F, 0}}, kRate);
    // The file is read while the dump is still open, so it must be complete after every write.
    // Values beyond full scale are clamped, and 0.5 * 32767 is cut down to 16383.
    EXPECT_THAT(DecodeSound(folder / "mix.wav"), ElementsAre(-32767, 32767, 16383, 0));

    // Together with the first two frames this fills the minute exactly, so the ten frames after it
    // must be dropped.
    dump.Write(std::vector<StereoFrame>(60 * kRate - 2), kRate);
    dump.Write(std::vector<StereoFrame>(10), kRate);
    EXPECT_EQ(DecodeSound(folder / "mix.wav").size(), 2 * 60 * kRate);
    EXPECT_THAT(folder.Log(), HasSubstr("sound: one minute of the mix written"));
}

}  // namespace
}  // namespace vantral
