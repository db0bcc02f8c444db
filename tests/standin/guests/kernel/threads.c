/*
 * Checks threads, thread-local slots, critical sections, events and semaphores against expected
 * wait results and error codes. Count is the thread procedure; it depends on the section, the slot
 * and the start event, which CheckWorkers sets up before it creates a thread.
 * CheckEventsAndSemaphores needs none of that and works on handles of its own.
 */
#include "tests/standin/guests/kernel/kernel32.h"

enum { kWorkers = 4, kRounds = 2000 };

static CRITICAL_SECTION section;
/* Changed only inside the section. Being volatile does not make the separate read and write one
   step. */
static volatile int counter;
static DWORD slot;
static HANDLE start;

static DWORD WINAPI Count(void* ownId) {
    *(DWORD*)ownId = GetCurrentThreadId();
    TlsSetValue(slot, ownId);
    WaitForSingleObject(start, INFINITE);
    for (int round = 0; round < kRounds; ++round) {
        /* Entered twice on purpose: the first leave must not let another thread in. */
        EnterCriticalSection(&section);
        EnterCriticalSection(&section);
        const int before = counter;
        LeaveCriticalSection(&section);
        /* Sits between the read and the write, where a section given up too early would let an
           addition be lost. */
        GetTickCount();
        counter = before + 1;
        LeaveCriticalSection(&section);
    }
    CHECK(TlsGetValue(slot) == ownId);
    return 0;
}

static void CheckWorkers(void) {
    InitializeCriticalSection(&section);
    slot = TlsAlloc();
    /* Manual reset, so that one SetEvent lets every waiter through. */
    start = CreateEventA(NULL, TRUE, FALSE, "start");
    HANDLE threads[kWorkers];
    DWORD givenIds[kWorkers];
    DWORD ownIds[kWorkers];
    for (int index = 0; index < kWorkers; ++index) {
        threads[index] = CreateThread(NULL, 0, Count, &ownIds[index], CREATE_SUSPENDED, &givenIds[index]);
    }
    CHECK_EQ(WaitForSingleObject(threads[0], 10), WAIT_TIMEOUT);
    CHECK(CloseHandle(threads[0]));
    CHECK(SetEvent(start));
    CHECK_EQ(WaitForMultipleObjects(kWorkers, threads, TRUE, INFINITE), WAIT_OBJECT_0);
    CHECK_EQ(counter, kWorkers * kRounds);
    CHECK(memcmp(givenIds, ownIds, sizeof ownIds) == 0);
    DeleteCriticalSection(&section);
}

static void CheckEventsAndSemaphores(void) {
    /* Both get the same name but are expected to be separate events, the first clear and the
       second set. */
    HANDLE events[] = {CreateEventA(NULL, FALSE, FALSE, "same"), CreateEventA(NULL, FALSE, TRUE, "same")};
    /* This failed wait for both must not use up the second event, which the next wait still needs. */
    CHECK_EQ(WaitForMultipleObjects(2, events, TRUE, 0), WAIT_TIMEOUT);
    /* Index 1 is the set one. It resets itself when the wait succeeds, so waiting again times out. */
    CHECK_EQ(WaitForMultipleObjects(2, events, FALSE, 0), WAIT_OBJECT_0 + 1);
    CHECK_EQ(WaitForSingleObject(events[1], 0), WAIT_TIMEOUT);
    CHECK(CloseHandle(events[1]));
    CHECK_ERROR(SetEvent(events[1]), FALSE, ERROR_INVALID_HANDLE);

    HANDLE semaphore = CreateSemaphoreA(NULL, 1, 2, NULL);
    LONG previous = 0;
    CHECK(ReleaseSemaphore(semaphore, 1, &previous) && previous == 1);
    /* The count went from 1 to its maximum of 2 above, so one more is refused. */
    CHECK_ERROR(ReleaseSemaphore(semaphore, 1, NULL), FALSE, ERROR_TOO_MANY_POSTS);
    CHECK_EQ(WaitForSingleObject(semaphore, 0), WAIT_OBJECT_0);
    CHECK(CloseHandle(semaphore));
}

void CheckThreads(void) {
    CheckWorkers();
    CheckEventsAndSemaphores();
}
