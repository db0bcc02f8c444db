// What the core's hooks do to the stand-in's mission.
#include "tests/system/harness/installation.h"

namespace vantral {
namespace {

using testing::AllOf;

// For its height, 560 x 240 is 1.3125 times as wide as 16:9, so a widened view shows in the
// numbers.
constexpr int kWidth = 560;
constexpr int kHeight = 240;
constexpr Rgb kMessageColour = {16, 64, 96};

// The view is 70 degrees wide at 16:9.
class Hooks : public testing::TestWithParam<Variant> {
protected:
    Hooks() { game.UsePlainGraphics(); }

    // Plays the mission to its end. The assertion leaves only Tour, so a test goes on after a
    // failed one. Report and log are those of the latest tour.
    void Tour(bool draws = false) const { ASSERT_EQ(game.Run({.display = &display, .draws = draws}), 0); }

    [[nodiscard]] std::string At(const std::string& stop) const {
        const std::string report = game.Report();
        // A stop's part runs to the next "at the ", or to the end of the report, where substr cuts
        // the overlong count. If the stop is missing, substr throws and the test fails.
        const size_t start = report.find("at the " + stop);
        return report.substr(start, report.find("at the ", start + 1) - start);
    }

    const VirtualDisplay display{kWidth, kHeight};
    const Installation game{"mission", GetParam()};
};

TEST_P(Hooks, EachShowsItsEffect) {
    game.Set("Display", "DrawDistance", "200");
    // This name is taken beforehand; the screenshots must pass over it and leave its content
    // alone.
    Spill(game / "VantralScreenShot1.BMP", "taken");
    Tour();
    // The wider view shrinks the hall about column 320. Half of it takes 36 columns without the
    // hooks (284 to 355) and about 36 / 1.3125 = 27.4 with them, hence 292 to 347.
    EXPECT_THAT(At("start"),
                AllOf(HasSubstr("projects 85, clips 85, keeps 70, other view 70 degrees"),
                      HasSubstr("7 props, a chimney, detailed figure"),
                      HasSubstr("hall from column 292 to 347"), HasSubstr("extensions .map and (null)")));
    EXPECT_THAT(At("threshold"), HasSubstr("hall from column 0 to 639"));
    EXPECT_THAT(At("back turned"), HasSubstr("no hall"));

    const std::string log = game.Log();
    EXPECT_EQ(CountOccurrences(log, "LOD disabled: character detail switch distances"), 2);
    EXPECT_EQ(CountOccurrences(log, "camera: draw distance 60 m -> set by DrawDistance"), 1);
    // tan(35) * 1.3125 is about 0.919, the tangent of 42.58 degrees, and twice that angle is 85.2.
    EXPECT_THAT(log, AllOf(HasSubstr("camera: Hor+ field of view 70.0 -> 85.2 degrees"),
                           HasSubstr("rooms: a doorway 50 cm from the camera counted as filling the view"),
                           HasSubstr("sky: cloud layer drawn on a dome"),
                           Not(HasSubstr("draw call is not where expected"))));

    EXPECT_EQ(Picture::Load(game / "VantralScreenShot0.BMP").width, kWidth);
    EXPECT_EQ(Slurp(game / "VantralScreenShot1.BMP"), "taken");
}

INSTANTIATE_TEST_SUITE_P(, Hooks, kEveryVariant, VariantName);

using HooksInOneGame = Hooks;

// The tour's last message does. Without the hook it would be moved down with the HUD.
TEST_P(HooksInOneGame, AMessageThatCrossesTheViewsEdgeStaysInTheView) {
    // Drawing is on because a pixel is read. The numbers start at 0, so the picture is the third
    // of the tour.
    Tour(true);
    const Rgb message = Picture::Load(game / "VantralScreenShot2.BMP").At(253, 156);
    EXPECT_TRUE(message.Near(kMessageColour)) << message;
}

TEST_P(HooksInOneGame, GameHooksOffRemovesThemAll) {
    game.Set("Display", "DrawDistance", "200");
    game.Set("Debug", "GameHooks", "0");
    Tour();
    // The draw distance set above has no effect now: 5 props and no chimney, against 7 and a
    // chimney with the hooks.
    EXPECT_THAT(
        At("start"),
        AllOf(HasSubstr("projects 70, clips 70, keeps 70"), HasSubstr("5 props, no chimney, plain figure"),
              HasSubstr("hall from column 284 to 355"), HasSubstr("extensions .map and .saves\\yard")));
    EXPECT_THAT(At("threshold"), HasSubstr("no hall"));
    EXPECT_EQ(CountOccurrences(game.Report(), "the game's own screenshot"), 3);
    EXPECT_FALSE(fs::exists(game / "VantralScreenShot0.BMP"));
    EXPECT_THAT(game.Log(), AllOf(HasSubstr(" 0 hooked by Vantral"), Not(HasSubstr("on a dome"))));
}

TEST_P(HooksInOneGame, EachHasItsOwnSwitch) {
    game.Set("Display", "Widescreen", "0");
    game.Set("Display", "DisableLOD", "0");
    game.Set("Debug", "NearDoorways", "0");
    Tour();
    EXPECT_THAT(At("start"),
                AllOf(HasSubstr("projects 70, clips 70"), HasSubstr("no chimney, plain figure")));
    EXPECT_THAT(At("threshold"), HasSubstr("no hall"));

    // The three switches above stay off, since they are kept in Vantral.ini, and the second tour
    // adds these two keys.
    game.Set("Display", "RoomCulling", "0");
    game.Set("Display", "DrawDistance", "Unlimited");
    Tour();
    EXPECT_THAT(At("start"), HasSubstr("a chimney"));
    EXPECT_THAT(At("back turned"), HasSubstr("hall from column 0 to 639"));
}

// googletest tells suites apart by the name in TEST_P, so the alias lets these tests run on one
// variant while those of Hooks run on three.
INSTANTIATE_TEST_SUITE_P(, HooksInOneGame, testing::Values(Variant::kRainbowSix), VariantName);

// Where the code is not the expected one, the hooks say so in the log, and the program still ends
// with 0.
TEST(UnrecognisedCode, IsLeftAlone) {
    const Installation game("hello");
    EXPECT_EQ(game.Run(), 0);
    EXPECT_THAT(game.Log(), AllOf(HasSubstr("camera: projection function not recognised"),
                                  HasSubstr("camera: function at 007ace90 not recognised"),
                                  HasSubstr("messages: the message list's draw call is not where expected"),
                                  HasSubstr("call redirect at 0042496e: not a call instruction, skipped"),
                                  HasSubstr("screenshot: the game's routine was not recognised")));
}

}  // namespace
}  // namespace vantral
