/*
 * Events, semaphores, threads and timers are tested through the handles and return values that
 * Windows programs expect. The wait tests check which objects a wait consumes, how long it lasts
 * and which error a misuse leaves behind. The timer tests check when a tick is due and when a
 * callback is released. Timer callbacks run apart from the test, so their results are polled for
 * or read after a stop.
 */
#include "core/platform/wait.h"

#include <gtest/gtest.h>

#include <atomic>

#include "core/platform/clock.h"
#include "core/platform/errors.h"
#include "core/platform/thread.h"
#include "core/platform/timer.h"
#include "tests/support/wait_until.h"

namespace vantral {
namespace {

using namespace std::chrono_literals;

HANDLE OpenEvent(bool manualReset, bool set) {
    return PlatformOpenSyncObject(PlatformCreateEvent(manualReset, set));
}

HANDLE OpenSemaphore(int count, int maximum) {
    return PlatformOpenSyncObject(PlatformCreateSemaphore(count, maximum));
}

TEST(Waits, AnyTakesOnlyTheFirstSignalledObject) {
    const HANDLE handles[] = {OpenEvent(false, false), OpenEvent(false, true), OpenSemaphore(2, 2),
                              OpenEvent(true, true)};
    // The first wait resets event 1, the next two use up the semaphore's count of 2, and the
    // manual-reset event 3 then stays set for good. Had the first wait also taken from the
    // semaphore, 3 would come one step early.
    for (const uint32_t expected : {1, 2, 2, 3, 3}) {
        EXPECT_EQ(PlatformWaitForMultipleObjects(4, handles, false, 0), expected);
    }
}

TEST(Waits, AllTakesNothingUntilItCanTakeEverything) {
    const HANDLE handles[] = {OpenEvent(false, true), OpenSemaphore(0, 1)};
    // The semaphore is empty, so this wait must leave the auto-reset event set. Otherwise the
    // waiter below would never return.
    EXPECT_EQ(PlatformWaitForMultipleObjects(2, handles, true, 0), kWaitTimeout);
    const auto waiter =
        PlatformCreateThread([&] { return PlatformWaitForMultipleObjects(2, handles, true, kInfinite); });
    EXPECT_TRUE(PlatformReleaseSemaphore(handles[1], 1, nullptr));
    PlatformWaitThread(waiter, kInfinite);
    EXPECT_EQ(waiter->exitCode, 0U);
    // The successful wait took both objects, so neither is left signalled.
    EXPECT_EQ(PlatformWaitForMultipleObjects(2, handles, false, 0), kWaitTimeout);
}

TEST(Waits, ATimeOutIsNotCutShortByOtherSignals) {
    const auto other = PlatformCreateEvent(false, false);
    // A signal every millisecond gives the waiting thread many chances to wake early, though its
    // own event is never set.
    const uint32_t noise = PlatformStartTimer(1, true, [&](uint32_t) { PlatformSignalEvent(*other); });
    const uint64_t start = ClockMicros();
    EXPECT_EQ(PlatformWaitForSingleObject(OpenEvent(false, false), 50), kWaitTimeout);
    EXPECT_GE(ClockMicros() - start, 50000U);
    PlatformStopTimer(noise);
}

TEST(Waits, MisuseGivesWindowsErrors) {
    HANDLE semaphore = OpenSemaphore(4, 5);
    HANDLE closed = OpenEvent(true, true);
    ASSERT_TRUE(PlatformCloseSyncObject(closed));
    int32_t previous = 0;
    // Each function returns true if its call failed as it should. INT32_MAX on top of the count of
    // 4 would overflow, and must be refused rather than wrap. The wait for 65 handles has only one
    // behind its pointer, so the count must be rejected before the handles are read.
    const std::pair<std::function<bool()>, uint32_t> failures[] = {
        {[&] { return !PlatformReleaseSemaphore(semaphore, INT32_MAX, &previous); }, kErrorTooManyPosts},
        {[&] { return !PlatformReleaseSemaphore(semaphore, 0, nullptr); }, kErrorInvalidHandle},
        {[&] { return !PlatformSetEvent(semaphore); }, kErrorInvalidHandle},
        {[&] { return !PlatformCloseSyncObject(closed); }, kErrorInvalidHandle},
        {[&] { return PlatformWaitForSingleObject(closed, 0) == kWaitFailed; }, kErrorInvalidHandle},
        {[&] { return PlatformWaitForMultipleObjects(65, &semaphore, false, 0) == kWaitFailed; },
         kErrorInvalidParameter},
        {[&] { return PlatformCreateSemaphore(2, 1) == nullptr; }, kErrorInvalidParameter},
    };
    for (const auto& [fails, error] : failures) {
        // Cleared each time, so that an error left by the previous case cannot pass for this
        // one's.
        PlatformSetLastError(kErrorSuccess);
        EXPECT_TRUE(fails());
        EXPECT_EQ(PlatformGetLastError(), error);
    }
    // The count before the call is reported even though the release was refused.
    EXPECT_EQ(previous, 4);
}

TEST(Timers, KeepTheirRhythmUnlessFarBehind) {
    const TimerTime due{1000ms};
    EXPECT_EQ(NextTimerDue(due, 10ms, due + 3ms), due + 10ms);
    EXPECT_EQ(NextTimerDue(due, 10ms, due + 260ms), due + 10ms);
    // At 260 ms late the next tick is still 1010 ms, already past, so missed ticks are caught up.
    // At 261 ms the rhythm is dropped and restarts from now.
    EXPECT_EQ(NextTimerDue(due, 10ms, due + 261ms), due + 261ms);
}

TEST(Timers, EndAfterOneShotOrWhenStoppedAndLetGoOfTheirCallback) {
    const auto calls = std::make_shared<std::atomic<int>>(0);
    // The count falls to 1 when the timer has destroyed its callback, which holds the other
    // reference.
    const auto ended = [&] { return calls.use_count() == 1; };

    const uint32_t once = PlatformStartTimer(0, false, [calls](uint32_t) { ++*calls; });
    ASSERT_TRUE(WaitUntil(ended));
    EXPECT_EQ(*calls, 1);
    // A one-shot timer that has run keeps its ID until it is stopped, and only the first stop
    // succeeds.
    EXPECT_TRUE(PlatformStopTimer(once));
    EXPECT_FALSE(PlatformStopTimer(once));

    PlatformStartTimer(1, true, [calls](uint32_t id) {
        // The one-shot left the count at 1, so the third tick makes it 4 and stops the timer from
        // inside its own callback.
        if (++*calls == 4) {
            EXPECT_TRUE(PlatformStopTimer(id));
        }
    });
    ASSERT_TRUE(WaitUntil(ended));
    // Stopped long before its first tick an hour away, so the count must stay at 4.
    EXPECT_TRUE(PlatformStopTimer(PlatformStartTimer(3600000, true, [calls](uint32_t) { ++*calls; })));
    ASSERT_TRUE(WaitUntil(ended));
    EXPECT_EQ(*calls, 4);
    // A repeating timer without an interval is refused with ID 0.
    EXPECT_EQ(PlatformStartTimer(0, true, [](uint32_t) {}), 0U);
}

}  // namespace
}  // namespace vantral
