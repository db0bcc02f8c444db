// The proof that recompiled code computes what the original does: the guests run the same instructions both
// ways and compare the results.
#include "tests/system/harness/installation.h"

namespace vantral {
namespace {

TEST(DifferentialExecution, EveryInstructionFormLeavesTheSameRegistersFlagsAndMemory) {
    const Installation game("differential");
    EXPECT_EQ(game.Run(), 0) << game.Report() << game.Log();
    // Four digits are demanded at the very start, so a run of only 999 cases would fail although
    // they all agree.
    EXPECT_THAT(game.Report(), testing::ContainsRegex("^[0-9]{4} cases agree"));
}

TEST(DifferentialExecution, WholeProgramsGiveTheSameChecksums) {
    const Installation game("workloads");
    EXPECT_EQ(game.Run(), 0) << game.Report() << game.Log();
    // The exit code alone would not show that a program was left out, so the agreeing ones are
    // counted.
    EXPECT_EQ(CountOccurrences(game.Report(), " agrees"), 8);
}

TEST(DifferentialExecution, HandWrittenTablesThunksAndStackTricksRunRecompiled) {
    const Installation game("idioms");
    EXPECT_EQ(game.Run(), 0) << game.Report() << game.Log();
}

TEST(DifferentialExecution, ADivisionThatTheProcessorRefusesEndsTheGame) {
    const Installation game("division");
    // A quotient that does not fit is refused just like a zero divisor. In 32 bits, -2147483648 /
    // -1 would be 2147483648, one more than the largest signed value.
    for (const char* division : {"by-zero", "too-large", "signed-by-zero", "signed-too-large",
                                 "signed-too-small", "smallest-by-minus-one"}) {
        // The refusal ends the process, so each division needs a run of its own.
        EXPECT_EQ(game.Run({.arguments = {division}}), 1) << division;
        EXPECT_THAT(game.Log(), HasSubstr("FATAL: Recompiled code: divide error at ")) << division;
    }
}

}  // namespace
}  // namespace vantral
