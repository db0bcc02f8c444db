// Checks that whole programs give the same checksum recompiled and run directly; with "time", times them.
#include "tests/standin/guests/workloads/workload.h"
#include "tests/standin/lib/guest.h"

enum { kCheckedRounds = 20, kTimedMillis = 100, kTimedTurns = 7 };

static DWORD Millis(const Workload* workload, uint32_t rounds) {
    const DWORD start = timeGetTime();
    workload->run(rounds);
    return timeGetTime() - start;
}

// Reports the nanoseconds of one round. The two take turns, and the best turn of each counts.
static void Time(const Workload* recompiled, const Workload* direct) {
    uint32_t rounds = 1;
    while (Millis(recompiled, rounds) < kTimedMillis || Millis(direct, rounds) < kTimedMillis / 2) {
        rounds *= 2;
    }
    DWORD best[2] = {INFINITE, INFINITE};
    for (int turn = 0; turn < 2 * kTimedTurns; ++turn) {
        const DWORD millis = Millis(turn % 2 == 0 ? recompiled : direct, rounds);
        best[turn % 2] = min(best[turn % 2], millis);
    }
    Report("%s %f %f", direct->name, best[0] * 1e6 / rounds, best[1] * 1e6 / rounds);
}

static void Check(const Workload* recompiled, const Workload* direct) {
    static const uint16_t kControlWords[] = {0x007F, 0x027F, 0x037F};  // Each precision.
    bool equal = true;
    for (size_t index = 0; index < COUNT_OF(kControlWords); ++index) {
        __asm__ volatile("fldcw %0" : : "m"(kControlWords[index]));
        equal &= CHECK_EQ(recompiled->run(kCheckedRounds), direct->run(kCheckedRounds));
    }
    Report("%s %s", direct->name, equal ? "agrees" : "differs");
}

int GuestMain(void) {
    for (int index = 0; directWorkloads[index].name != NULL; ++index) {
        (HasArgument("time") ? Time : Check)(&recompiledWorkloads[index], &directWorkloads[index]);
    }
    return 0;
}
