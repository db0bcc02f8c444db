/*
 * Checks the steps between raw gamepad state and usable input: merging and reading pads, shaping
 * and smoothing the look stick, and playing a test script from a file. PadReader, PixelCarry and
 * PadScript remember earlier calls, so their tests feed one object step by step. The remaining
 * functions are checked on single values.
 */
#include <gmock/gmock.h>

#include "core/platform/process.h"
#include "core/ui/pad/gestures.h"
#include "core/ui/pad/pad_reader.h"
#include "core/ui/pad/pad_script.h"
#include "tests/support/game_folder.h"

namespace vantral {
namespace {

TEST(PadReader, SeveralGamepadsActAsOne) {
    const GamepadState first{.connected = true, .buttons = kGamepadA, .leftX = 0.5F, .leftY = 0.5F};
    const GamepadState second{.connected = true, .buttons = kGamepadStart, .leftX = -0.7F, .leftY = -0.5F};
    const GamepadState unplugged{.buttons = kGamepadB};
    // Buttons are joined, and for each axis the larger deflection wins: -0.7 beats 0.5. At equal
    // strength the first pad's value stays. The unplugged pad adds nothing, so B is missing from
    // the three presses.
    const PadState state =
        PadReader().Read(MergeGamepads(MergeGamepads(first, second), unplugged), PadMovement::kAlwaysRun);
    EXPECT_EQ(state.pressed.count(), 3U);
    EXPECT_TRUE(state.Pressed(PadButton::kA) && state.Pressed(PadButton::kStart) &&
                state.Pressed(PadButton::kLeftStickLeft));
    EXPECT_EQ(state.leftStick.y, 0.5F);
}

TEST(PadReader, ATriggerGoesOnFurtherOutThanItGoesOff) {
    PadReader reader;
    // The trigger goes on between 0.5 and 0.6 and off between 0.4 and 0.3, so 0.4 still counts as
    // pressed only because the same reader saw 0.6 before.
    for (const auto& [pull, pressed] : {std::pair(0.5F, false), {0.6F, true}, {0.4F, true}, {0.3F, false}}) {
        const PadState state = reader.Read({.connected = true, .leftTrigger = pull}, PadMovement::kAnalogue);
        EXPECT_EQ(state.Pressed(PadButton::kLeftTrigger), pressed) << pull;
    }
}

TEST(Look, SlowMovementAddsUpOverRuns) {
    EXPECT_FALSE(ShapeStick({0.2F, -0.2F}).Moved());
    const PointF step = LookMovement(ShapeStick({0.6F, 0.6F}), 0.315F, false, 0.01F);
    EXPECT_NEAR(step.x, 0.945, 1e-4);
    PixelCarry carry;
    // One step of 0.945 gives no whole pixel. Two make 1.89, of which 1 is given out and the rest
    // kept; without the carry, slow movement would be lost.
    EXPECT_EQ(carry.Add(step), PointF{});
    EXPECT_EQ(carry.Add(step), (PointF{1, -1}));
    EXPECT_GT(LookMovement({0, 1}, 1, true, 1).y, 0);
    EXPECT_EQ(PointerMovement(ShapeStick({-1, 1}), 1), (PointF{-480, -480}));
}

TEST(Look, SmoothingDecaysAndThenStopsDead) {
    Stick look = SmoothLook({1, 0}, {}, 1, 0.06F);
    // Level 1 falls to 1/e, about 0.368, in 0.06 seconds. After 0.36 seconds about 0.0025 is left
    // and still moves; at 0.42 it is under 0.001 and becomes zero. Level 2 takes 0.15 seconds for
    // the same share.
    EXPECT_NEAR(look.x, 0.3679, 1e-3);
    look = SmoothLook(look, {}, 1, 0.3F);
    EXPECT_TRUE(look.Moved());
    EXPECT_FALSE(SmoothLook(look, {}, 1, 0.06F).Moved());
    EXPECT_NEAR(SmoothLook({}, {0, 1}, 2, 0.15F).y, 0.6321, 1e-3);
}

using PadScriptTest = GameFolderTest;

TEST_F(PadScriptTest, RunsEachLineOnce) {
    const std::string path = GameFolder() + "pad.txt";
    // Button names work in either case, but commands and axis names don't: "Tap B" and "axis ly 1"
    // change nothing. An axis without a value mustn't upset the lines around it.
    Spill(folder / "pad.txt",
          "tap a \r\n\r\nTap B\ndown LB\ndown X\nup x\naxis ly 1\naxis LX -0.5\naxis RT\nlone");
    PadScript script;
    script.Poll(path, 1000);
    EXPECT_FALSE(fs::exists(folder / "pad.txt"));
    // The file is gone after the first poll, so this one only moves the time on. A tap lasts 80
    // ms, from 1000 up to but not including 1080.
    script.Poll(path, 1079);
    EXPECT_EQ(script.State().buttons, kGamepadA | kGamepadLeftShoulder);
    EXPECT_EQ(script.State().leftX, -0.5F);
    EXPECT_EQ(script.State().leftY, 0);
    script.Poll(path, 1080);
    EXPECT_EQ(script.State().buttons, kGamepadLeftShoulder);
    EXPECT_THAT(folder.Log(), testing::HasSubstr("controllers: test input Tap B"));
    EXPECT_THAT(folder.Log(), testing::Not(testing::HasSubstr("lone")));
}

}  // namespace
}  // namespace vantral
