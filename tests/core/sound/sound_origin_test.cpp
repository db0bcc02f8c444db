/*
 * Tests how a sound gets its rumble class: first from its file name, then from its opening bytes,
 * for when the name is no longer at hand. The remembered sounds outlive a single call, so the
 * steps of the second test build on each other.
 */
#include "core/sound/sound_origin.h"

#include <gtest/gtest.h>

#include <numeric>

namespace vantral {
namespace {

using enum RumbleClass;

// Values wrap after 255, so Ramp(1) runs from 1 to 255 and ends with 0. Ramps of different length
// share their start.
Bytes Ramp(uint8_t first, size_t length = 256) {
    Bytes bytes(length);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

TEST(SoundOrigin, ClassesFilesByName) {
    const std::pair<const char*, RumbleClass> cases[] = {
        {"data\\sound\\C_SB01.WAV", kGunshot},
        {"c_sbmag.wav", kNone},
        {"C_SHUPDN1.WAV", kNone},
        {"mag/c_ps1.wav", kGunshot},
        {"c_ex_mag.wav", kExplosion},
        {"c_wf2.wav", kWound},
        {"F_INWATER.WAV", kSplash},
        {"C_S.WAV", kNone},
        {"bomb\\door.wav", kNone},
        {"", kNone},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(SoundRumbleClassOfFile(path), expected) << path;
    }
}

TEST(SoundOrigin, RecognisesASoundOnlyByAnUnambiguousStart) {
    EXPECT_EQ(SoundDataHash(AsBytes("abc")), 0xE16801510DB89EFD);

    SoundRumbleRemember(Ramp(1), kWound);
    SoundRumbleRemember(Ramp(1), kWound);
    // A later kNone does not displace the class already known.
    SoundRumbleRemember(Ramp(1), kNone);
    EXPECT_EQ(SoundRumbleLookup(Ramp(1, 999)), kWound);
    // One byte short of 256 is too little to be recognised.
    EXPECT_EQ(SoundRumbleLookup(Ramp(1, 255)), kNone);

    SoundRumbleRemember(Ramp(2), kGunshot);
    SoundRumbleRemember(Ramp(2), kExplosion);
    // Once two classes have claimed the same start it stays ambiguous, even if the first is
    // repeated.
    SoundRumbleRemember(Ramp(2), kGunshot);
    EXPECT_EQ(SoundRumbleLookup(Ramp(2)), kNone);

    // A start of one repeated byte, as in silence, says nothing about the sound and is not
    // matched.
    SoundRumbleRemember(Bytes(256, 0x80), kSplash);
    EXPECT_EQ(SoundRumbleLookup(Bytes(256, 0x80)), kNone);
}

}  // namespace
}  // namespace vantral
