// From the setup to the game's exit.
#include "tests/system/harness/installation.h"

namespace vantral {
namespace {

using testing::AllOf;

void ExpectAWholeDemo(const Installation& game, const RunOptions& options) {
    game.UsePlainGraphics();
    EXPECT_EQ(game.Run(options), 0);
    EXPECT_THAT(game.Report(), AllOf(HasSubstr("film: opening"), HasSubstr("stand-in: title"),
                                     HasSubstr("stand-in: mission")));
    EXPECT_THAT(game.Log(),
                AllOf(HasSubstr("game: built into Vantral.exe"), HasSubstr("12 hooked by Vantral"),
                      Not(HasSubstr("UNIMPLEMENTED")), Not(HasSubstr("EXCEPTION"))));
    EXPECT_GT(Picture::Load(game / "VantralScreenShot1.BMP").Count(kHudPanel), 100);
}

class MainRoad : public testing::TestWithParam<Variant> {};

TEST_P(MainRoad, TheStandInPlaysFromItsFilmToAMission) {
    const VirtualDisplay display(320, 240);
    const Installation game(kStandIn, GetParam());
    ExpectAWholeDemo(game, {.arguments = {"demo"}, .display = &display});
    // The comparison counts as 1 or 0: the German variant must log the line exactly once, the
    // others not at all.
    EXPECT_EQ(CountOccurrences(game.Log(), "game: Eagle Watch, German"),
              GetParam() == Variant::kEagleWatchGerman);
}

INSTANTIATE_TEST_SUITE_P(, MainRoad, kEveryVariant, VariantName);

TEST(MainRoadOnARealKernel, TheStandInPlaysFromItsFilmToAMission) {
    // No virtual display is passed to this run, because SDL draws with its offscreen driver.
    const Installation game(kStandIn);
    game.Set("Display", "Windowed", "1");
    game.Set("Display", "Resolution", "320x240");
    game.Set("Debug", "LoadProfiler", "0");
    ExpectAWholeDemo(
        game,
        {.arguments = {"demo"}, .environment = {{"SDL_VIDEO_DRIVER", "offscreen"}}, .realKernel = true});
}

TEST(StartUp, BothGamesRunFromOneInstallationAndGiveTheirExitCode) {
    const Installation game("hello", Variant::kEagleWatch);
    EXPECT_EQ(game.Run({.arguments = {"exit7"}}), 7);
    EXPECT_THAT(game.Log(), HasSubstr("game: Eagle Watch (RainbowSixMP.exe)"));
    // Without this option an installation with both games starts Eagle Watch, as in the run above.
    EXPECT_EQ(game.Run({.missionPack = false}), 0);
    EXPECT_THAT(game.Log(), HasSubstr("game: Rainbow Six v1.04"));
    EXPECT_THAT(game.Report(), HasSubstr("hello from 7b1"));
}

TEST(StartUp, TheShaderDumpEndsBeforeAnythingStarts) {
    const Installation game("hello");
    EXPECT_EQ(game.Run({.arguments = {"--dump-shaders", "folder"}}), 1);
    // The run fails with a folder as its argument, and still the log is empty: the program left
    // before it logged anything.
    EXPECT_EQ(game.Log(), "");
    EXPECT_EQ(game.Run({.arguments = {"--dump-shaders"}}), 0);
}

TEST(StartUp, WarnsOfProgramFilesOnce) {
    const Installation game("hello");
    const fs::path folder = game.Folder().replace_filename("Program Files");
    // The folder is renamed and a link takes its old name. The harness goes on using the old path,
    // while the real one contains "Program Files".
    fs::rename(game.Folder(), folder);
    fs::create_directory_symlink(folder, game.Folder());
    // The second run must stay silent, so the first has to leave a mark in the installation that
    // the warning was given.
    for (const int warnings : {1, 0}) {
        EXPECT_EQ(game.Run(), 0);
        EXPECT_EQ(CountOccurrences(game.Log(), "warning: game is installed under Program Files"), warnings);
    }
}

// This one is shown from inside the fault handler.
TEST(StartUp, AFatalErrorWaitsForThePlayerToCloseItsBox) {
    const VirtualDisplay display;
    const Installation game("stops");
    RunningGame running = game.Start({.arguments = {"leftout"}, .display = &display});
    // The key goes to whichever window is active, so it must not be pressed before the box is. The
    // newline is part of xdotool's output.
    ASSERT_TRUE(running.WaitFor([&] {
        return display.Xdotool({"getactivewindow", "getwindowname"}) == "Vantral\n";
    }));
    display.PressKey("Return");
    EXPECT_EQ(running.Wait(), 1);
}

}  // namespace
}  // namespace vantral
