/*
 * Checks that the clocks advance while a multimedia timer runs, and that local time follows the
 * time zone. CheckTimers waits on an event that the callback sets at its third tick. The tick
 * count is shared and not reset, so the timer check works once per run.
 */
#include "tests/standin/guests/kernel/kernel32.h"

static int ticks;

static void CALLBACK Tick(UINT id, UINT message, DWORD_PTR done, DWORD_PTR unused1, DWORD_PTR unused2) {
    CHECK_EQ(message | unused1 | unused2, 0);
    if (++ticks == 3) {
        CHECK_EQ(timeKillEvent(id), TIMERR_NOERROR);
        SetEvent((HANDLE)done);
    }
}

static void CheckTimers(void) {
    LARGE_INTEGER frequency;
    LARGE_INTEGER before;
    LARGE_INTEGER after;
    CHECK(QueryPerformanceFrequency(&frequency) && frequency.QuadPart == 1000000);
    QueryPerformanceCounter(&before);
    const DWORD tickCount = GetTickCount();
    const DWORD time = timeGetTime();

    HANDLE done = CreateEventA(NULL, FALSE, FALSE, NULL);
    const UINT periodic = timeSetEvent(10, 0, Tick, (DWORD_PTR)done, TIME_PERIODIC);
    WaitForSingleObject(done, INFINITE);
    // The callback has already killed the timer, so its identifier is no longer valid.
    CHECK_EQ(timeKillEvent(periodic), MMSYSERR_INVALPARAM);
    QueryPerformanceCounter(&after);
    // At 1000000 counts a second, three periods of 10 ms make 30000 counts.
    CHECK(after.LowPart - before.LowPart >= 30000);
    CHECK(GetTickCount() - tickCount >= 30 && timeGetTime() - time >= 30);

    const UINT oneShot =
        timeSetEvent(0, 0, (LPTIMECALLBACK)done, 0, TIME_ONESHOT | TIME_CALLBACK_EVENT_PULSE);
    WaitForSingleObject(done, INFINITE);
    CHECK_EQ(WaitForSingleObject(done, 20), WAIT_TIMEOUT);
    CHECK_EQ(timeKillEvent(oneShot), TIMERR_NOERROR);
    CHECK_EQ(ticks, 3);
}

// The test runs this two hours east of Greenwich.
static void CheckTimeZone(void) {
    const FILETIME unixEpoch = {0xD53E8000, 0x019DB1DE};
    FILETIME local;
    SYSTEMTIME time;
    CHECK(FileTimeToLocalFileTime(&unixEpoch, &local) && FileTimeToSystemTime(&local, &time));
    CHECK(time.wYear == 1970 && time.wMonth == 1 && time.wDay == 1 && time.wDayOfWeek == 4 &&
          time.wHour == 2);

    TIME_ZONE_INFORMATION zone;
    GetTimeZoneInformation(&zone);
    // The bias is what must be added to local time to get universal time, in minutes, hence
    // negative in the east.
    CHECK_EQ(zone.Bias, -120);

    SYSTEMTIME universal;
    // Repeats until both readings fall in the same minute, so that an hour cannot turn between
    // them. At 23 hours universal time, local time is 23 - 22 = 1.
    do {
        GetSystemTime(&universal);
        GetLocalTime(&time);
    } while (time.wMinute != universal.wMinute);
    CHECK(time.wHour == universal.wHour + 2 || time.wHour == universal.wHour - 22);
}

void CheckClocks(void) {
    CheckTimers();
    CheckTimeZone();
}
