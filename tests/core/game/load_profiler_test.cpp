/*
 * Starts two threads that hold a known code address on their stacks and sleep, then waits for the
 * profiler to log each address under its thread's number.
 */
#include "core/game/diagnostics/load_profiler.h"

#include <gmock/gmock.h>

#include "common/text.h"
#include "core/platform/clock.h"
#include "core/platform/signals.h"
#include "tests/support/game_folder.h"
#include "tests/support/wait_until.h"

namespace vantral {
namespace {

using LoadProfiler = GameFolderTest;

TEST_F(LoadProfiler, NamesTheGamesCallersOfEachThreadWhileNoFrameIsShown) {
    SignalsInstall();
    // Static, because the threads do not end and so outlive the test's body.
    static std::atomic<int> running = 0;
    for (const uint32_t caller : {0x401111, 0x402222}) {
        LoadProfilerAddThread(PlatformCreateThread([caller]() -> uint32_t {
            // Being volatile keeps the address in memory, on the stack.
            [[maybe_unused]] const volatile uint32_t onTheStack = caller;
            ++running;
            while (true) {
                PlatformSleep(1000);
            }
        }));
    }
    ASSERT_TRUE(WaitUntil([] { return running == 2; }));
    // The gap without a frame is counted from here.
    lastFrameMillis = ClockMillis();
    LoadProfilerStart(1);

    ASSERT_TRUE(WaitUntil([this] { return Contains(folder.Log(), " T1 "); }));
    EXPECT_THAT(folder.Log(), testing::ContainsRegex("profile \\(no frame for [0-9]+ ms\\):\n +[0-9]+ T0 [^\n]*"
                                                     "<00401111.* T1 [^\n]*<00402222"));
}

}  // namespace
}  // namespace vantral
