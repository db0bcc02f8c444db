// Recompiled code at run time: its crossings into native code, its catches, and how it stops.
#include <csignal>

#include "tests/system/harness/installation.h"

namespace vantral {
namespace {

using testing::AllOf;
using testing::ContainsRegex;

// Runs two guest programs that strain the recompiled code, "crossings" and "stops", and a mission
// that stalls, and checks how the runs end and what they log. The guest's first argument chooses
// what it does. The Crossings tests run twice, and their parameter decides whether the run is on a
// real kernel. The Runtime tests provoke limits, faults and calls into original code, mostly one
// run to a case.
class Crossings : public testing::TestWithParam<bool> {};

TEST_P(Crossings, KeepRegistersAndContinueCatches) {
    const Installation game("crossings");
    EXPECT_EQ(game.Run({.realKernel = GetParam()}), 0);
    // The whole report is compared, so an additional line from the guest fails the test.
    EXPECT_EQ(game.Report(), "done\n");
    // This is the number of catches that the guest runs through, and it has to change along with
    // the guest.
    EXPECT_EQ(CountOccurrences(game.Log(), "recomp: a catch continues at"), 16);
    EXPECT_THAT(game.Log(), HasSubstr("with 2 values on the x87 stack"));
}

TEST_P(Crossings, SurviveTheSignalsOfTheProfile) {
    const Installation game("crossings");
    game.Set("Debug", "RecompProfile", "1");
    RunningGame running = game.Start({.arguments = {"profile"}, .realKernel = GetParam()});
    ASSERT_TRUE(running.WaitForLog("recomp profile:", 3));
    // The guest runs until this file appears. It is made only after profiles have been logged, so
    // there are samples to check.
    Spill(game / "stop", "");
    EXPECT_EQ(running.Wait(), 0);
    // Recompiled and other code must have been sampled at least once. Original code may have no
    // samples.
    EXPECT_THAT(game.Log(), ContainsRegex("samples: recompiled [1-9][0-9]*, original [0-9]+, other [1-9]"));
    EXPECT_THAT(Slurp(game / "VantralProfile.txt"),
                AllOf(ContainsRegex("map 0*400000-"), HasSubstr("\nwindow "), HasSubstr("\ng007b1"),
                      HasSubstr("\nx")));
}

INSTANTIATE_TEST_SUITE_P(, Crossings, testing::Bool(),
                         [](const auto& test) { return test.param ? "OnARealKernel" : "Here"; });

TEST(Runtime, ThousandsOfThreadsLeaveTheAddressSpaceFlat) {
    const Installation game("crossings");
    EXPECT_EQ(game.Run({.arguments = {"threads"}}), 0);
    EXPECT_EQ(game.Report(), "done\n");
}

TEST(Runtime, The513thNestedNativeCallEndsTheProcess) {
    const Installation game("crossings");
    EXPECT_EQ(game.Run({.arguments = {"nest"}}), 1);
    EXPECT_THAT(game.Log(), HasSubstr("recomp: calls nested too deep"));
}

TEST(Runtime, EachStopSaysWhereItHappened) {
    // The texts are regular expressions. The dots after 007b1 stand for the last digits of an
    // address, which may change when the guest is built anew, and the brackets of the log are
    // escaped.
    const struct {
        const char* argument;
        const char* logged;
    } stops[] = {
        {"trap", "FATAL: Recompiled code stopped at 007b1...\\.\n"},
        {"divide", "FATAL: Recompiled code: divide error at 007b1"},
        {"unsupported", "FATAL: Recompiled code stopped at 007b1... \\(in: "},
        {"jump", "FATAL: recomp: a jump into the middle of code at 007b1"},
        {"leftout", "EXCEPTION .* \\(game\\).*FATAL: The game reached its original code at 007b1"},
    };
    const Installation game("stops");
    for (const auto& [argument, logged] : stops) {
        // One installation serves the five runs, with the argument printed so that a failure names
        // its case.
        EXPECT_EQ(game.Run({.arguments = {argument}}), 1) << argument;
        EXPECT_THAT(game.Log(), ContainsRegex(logged));
    }
}

TEST(Runtime, AFaultInRecompiledCodeEndsInTheCrashReport) {
    const Installation game("stops");
    // The exit code by which shells show a death by signal: 128 + 11 = 139.
    EXPECT_EQ(game.Run({.arguments = {"fault"}}), 128 + SIGSEGV);
    // The guest begins its report with its own address. From "main at 007b1230" this takes
    // "007b1230", which the crash report then has to name.
    const std::string main = game.Report().substr(std::string_view("main at ").size(), 8);
    // 0xc0000005 is Windows' access violation, and access 1 means that it was a write.
    EXPECT_THAT(game.Log(), AllOf(ContainsRegex("EXCEPTION 0xc0000005 at .* access 1 address 00000024"),
                                  ContainsRegex("stack\\+20:( [0-9a-f]{8}){8}\n"),
                                  HasSubstr("in the recompiled code of " + main),
                                  HasSubstr("recompiled code on the stack: 00633f40(+")));
}

TEST(Runtime, OnlyTheFirstEightFaultsAreReported) {
    const Installation game("stops");
    EXPECT_EQ(game.Run({.arguments = {"handled"}}), 0);
    // The guest handles its faults and exits normally, so the limit applies to the log and not to
    // the faults.
    EXPECT_EQ(CountOccurrences(game.Log(), "EXCEPTION 0x"), 8);
}

TEST(Runtime, CallsOfAFunctionThatTheRecompilerMissedAreCounted) {
    const Installation game("stops");
    EXPECT_EQ(game.Run({.arguments = {"missed"}, .mayRunOriginalCode = true}), 0);
    // A place is announced at its first call. The other calls appear only in the total, here 1000
    // from one place.
    EXPECT_EQ(CountOccurrences(game.Log(), "first call into original code at 007b1"), 1);
    EXPECT_THAT(game.Log(),
                ContainsRegex("1000 calls into original game code \\(1 places\\); most: 007b1...:1000"));
}

TEST(Runtime, WhileNoFrameIsShownTheLogSaysWhereEachThreadIs) {
    const VirtualDisplay display(320, 240);
    const Installation game("mission");
    RunningGame running = game.Start({.arguments = {"stall"}, .display = &display, .draws = false});
    // The line of T1 follows that of T0, so once it is there the part matched below is complete.
    ASSERT_TRUE(running.WaitForLog(" T1 "));
    EXPECT_THAT(game.Log(), ContainsRegex("profile \\(no frame for [0-9]+ ms\\):\n +[0-9]+ T0 [^\n]* <007b"));
}

TEST(Runtime, TheGamesDebugOutputIsLoggedFromLevelThree) {
    const Installation game("stops");
    for (const bool logged : {false, true}) {
        game.Set("Debug", "LogLevel", logged ? "3" : "2");
        EXPECT_EQ(game.Run(), 0);
        EXPECT_EQ(CountOccurrences(game.Log(), "game: a word from the guest"), logged ? 1 : 0);
    }
}

}  // namespace
}  // namespace vantral
