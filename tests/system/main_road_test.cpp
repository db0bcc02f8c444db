// From the setup to the game's exit.
#include "tests/system/harness/installation.h"

namespace vantral {
namespace {

TEST(MainRoad, AGuestRunsRecompiledAndGivesItsExitCode) {
    const Installation game("hello");
    EXPECT_EQ(game.Run({.arguments = {"exit7"}}), 7);
    EXPECT_THAT(game.Report(), HasSubstr("hello from 7b1"));
}

}  // namespace
}  // namespace vantral
