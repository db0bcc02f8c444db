/*
 * Times the platform layer's events and heap against their pthread and malloc counterparts. Both
 * kinds of event offer the same Set and Wait, so one template drives them, and the two sides
 * differ only in the event itself.
 */
#include <pthread.h>

#include <atomic>
#include <cstdlib>

#include "bench/support/comparison.h"
#include "core/platform/heap.h"
#include "core/platform/thread.h"

namespace vantral {
namespace {

constexpr uint32_t kBlockSize = 64;

void HeapAllocAndFree(benchmark::State& state) {
    PlatformHeap* const heap = PlatformHeapCreate();
    for (auto _ : state) {
        PlatformHeapFree(heap, PlatformHeapAlloc(heap, kBlockSize, false));
    }
    PlatformHeapDestroy(heap);
}

void MallocAndFree(benchmark::State& state) {
    for (auto _ : state) {
        void* block = std::malloc(kBlockSize);
        // Makes the pointer count as used, or the compiler could remove the whole malloc and free
        // pair.
        benchmark::DoNotOptimize(block);
        std::free(block);
    }
}

struct WindowsEvent {
    HANDLE handle = PlatformOpenSyncObject(PlatformCreateEvent(false, false));

    void Set() { PlatformSetEvent(handle); }
    void Wait() { PlatformWaitForSingleObject(handle, kInfinite); }
};

struct PthreadEvent {
    pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
    pthread_cond_t condition = PTHREAD_COND_INITIALIZER;
    bool set = false;

    void Set() {
        pthread_mutex_lock(&mutex);
        set = true;
        pthread_mutex_unlock(&mutex);
        pthread_cond_signal(&condition);
    }
    void Wait() {
        pthread_mutex_lock(&mutex);
        // Takes the flag and clears it in one step under the mutex, so one Set releases one Wait.
        // A Set that comes before the Wait is remembered in the flag, and a spurious wake-up finds
        // it false and waits again.
        while (!std::exchange(set, false)) {
            pthread_cond_wait(&condition, &mutex);
        }
        pthread_mutex_unlock(&mutex);
    }
};

// Each iteration is a full round trip: ping wakes the partner, and its pong wakes this thread.
template <typename Event>
void PingPong(benchmark::State& state) {
    Event ping;
    Event pong;
    std::atomic<bool> done = false;
    const auto partner = PlatformCreateThread([&] {
        for (ping.Wait(); !done; ping.Wait()) {
            pong.Set();
        }
        return 0;
    });
    for (auto _ : state) {
        ping.Set();
        pong.Wait();
    }
    // Must be stored before the last ping. The partner checks it after each wake-up, and if it
    // missed it there, it would answer and then wait for a ping that never comes.
    done = true;
    ping.Set();
    // The partner uses the events and the flag by reference, so it has to end before they go out
    // of scope.
    PlatformWaitThread(partner, kInfinite);
}

}  // namespace

void RunComparisons() {
    // First, so that the heap is measured as the game meets it: in a process that has had several threads.
    Compare("Event ping-pong / condition variable", 2, PingPong<WindowsEvent>, PingPong<PthreadEvent>);
    Compare("HeapAlloc + HeapFree / malloc + free", 3, HeapAllocAndFree, MallocAndFree);
}

}  // namespace vantral
