/*
 * Checks the rumble from a single event's strength to the mix sent to the two motors.
 * RumbleEventFor turns a kind of event and its distance into strengths and a duration, or into
 * nothing when it is too far off. RumbleMixer keeps the events, lets them fade, and gives a value
 * only when the motors need a new one.
 */
#include "core/ui/pad/rumble.h"

#include <gmock/gmock.h>

namespace vantral {
namespace {

auto Are(float low, float high) {
    return testing::Optional(
        testing::FieldsAre(testing::FloatNear(low, 1e-4F), testing::FloatNear(high, 1e-4F)));
}

TEST(Rumble, WeakensAndShortensWithDistance) {
    EXPECT_FALSE(RumbleEventFor(RumbleClass::kGunshot, 1.6F, 0));
    EXPECT_FALSE(RumbleEventFor(RumbleClass::kExplosion, 40.1F, 0));
    EXPECT_FALSE(RumbleEventFor(RumbleClass::kNone, 0, 0));
    EXPECT_EQ(RumbleEventFor(RumbleClass::kGunshot, 1.5F, 0)->duration, 110U);
    EXPECT_EQ(RumbleEventFor(RumbleClass::kExplosion, 5, 0)->duration, 600U);
    // 22.5 lies halfway between 5 and 40. The low motor gets 0.5, while the duration drops by less
    // than half, from 600 to 425.
    const RumbleEvent distant = RumbleEventFor(RumbleClass::kExplosion, 22.5F, 0).value();
    EXPECT_EQ(distant.duration, 425U);
    EXPECT_THAT(std::optional(distant.strengths), Are(0.5F, 0.275F));
}

TEST(Rumble, EachMotorFollowsTheStrongestEventAndStopsExactlyOnce) {
    RumbleMixer mixer;
    mixer.Add({1000, 1000, {1, 0.2F}});
    mixer.Add({1000, 100, {0.3F, 0.8F}});
    EXPECT_THAT(mixer.Update(999, true), Are(1, 0.8F)) << "stamped after the time was read";
    // The first event has 950 of its 1000 ms left and gives 0.95. The second has half its time
    // left, and its 0.4 beats the first one's 0.19 on the high motor.
    EXPECT_THAT(mixer.Update(1050, true), Are(0.95F, 0.4F));
    EXPECT_FALSE(mixer.Update(1051, true));
    EXPECT_THAT(mixer.Update(1990, true), Are(0.01F, 0.002F));
    // Zero goes out although the last update was only 10 ms ago, as the motors would otherwise run
    // on.
    EXPECT_THAT(mixer.Update(2000, true), Are(0, 0));
    EXPECT_FALSE(mixer.Update(2001, true));
}

TEST(Rumble, TheQueueIsBoundedAndEmptiedOutsideMissions) {
    RumbleMixer mixer;
    for (int count = 0; count < 32; ++count) {
        mixer.Add({0, 100, {0.5F, 0}});
    }
    // With 32 events waiting, this one is dropped, so its full strength doesn't show below.
    mixer.Add({0, 100, {1, 1}});
    EXPECT_THAT(mixer.Update(0, true), Are(0.5F, 0));
    EXPECT_THAT(mixer.Update(0, false), Are(0, 0));
    EXPECT_FALSE(mixer.Update(0, true));
}

}  // namespace
}  // namespace vantral
