// The KERNEL32 functions that the game calls most, through the pointers that its imports get.
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <ctime>

#include "bench/support/comparison.h"
#include "common/descriptor.h"
#include "core/game/api_table.h"
#include "core/platform/thread.h"
#include "core/win32/apis.h"
#include "core/win32/kernel/conventions.h"

namespace vantral {
namespace {

constexpr uint32_t kGenericRead = 0x80000000;
constexpr uint32_t kOpenExisting = 3;
constexpr uint32_t kReadSize = 0x10000;

// Any file of more than one block will do.
constexpr const char* kFileToRead = "/proc/self/exe";

// The cast checks nothing: the template arguments have to match the parameters of the named
// function, in order and size. Results, handles included, come back as uint32_t.
template <typename... Arguments>
auto Import(std::string_view name) {
    return reinterpret_cast<uint32_t(GAME_API*)(Arguments...)>(FindApi(kKernel32, name));
}

void CriticalSection(benchmark::State& state) {
    const auto enter = Import<void*>("EnterCriticalSection");
    const auto leave = Import<void*>("LeaveCriticalSection");
    // Six 32-bit words are the 24 bytes of a CRITICAL_SECTION in 32-bit Windows.
    uint32_t section[6];
    Import<void*>("InitializeCriticalSection")(section);
    for (auto _ : state) {
        enter(section);
        leave(section);
    }
}

// A critical section may be entered again by the thread that owns it, so only a recursive mutex is
// a fair yardstick.
void RecursiveMutex(benchmark::State& state) {
    pthread_mutex_t mutex = PTHREAD_RECURSIVE_MUTEX_INITIALIZER_NP;
    for (auto _ : state) {
        pthread_mutex_lock(&mutex);
        pthread_mutex_unlock(&mutex);
    }
}

void PerformanceCounter(benchmark::State& state) {
    const auto query = Import<uint64_t*>("QueryPerformanceCounter");
    uint64_t counter = 0;
    for (auto _ : state) {
        query(&counter);
    }
}

void MonotonicClock(benchmark::State& state) {
    timespec time{};
    for (auto _ : state) {
        clock_gettime(CLOCK_MONOTONIC, &time);
    }
}

void WindowsRead(benchmark::State& state) {
    const auto readFile = Import<uint32_t, void*, uint32_t, uint32_t*, void*>("ReadFile");
    const auto seek = Import<uint32_t, int, void*, int>("SetFilePointer");
    const uint32_t file = Import<const char*, uint32_t, int, void*, uint32_t, int, void*>("CreateFileA")(
        kFileToRead, kGenericRead, 0, nullptr, kOpenExisting, 0, nullptr);
    Bytes buffer(kReadSize);
    uint32_t count = 0;
    for (auto _ : state) {
        // Stops the program on a failed read, which would otherwise be timed as a very quick one.
        // Reaching the end of the file is not a failure: the call succeeds with a smaller count.
        if (readFile(file, buffer.data(), kReadSize, &count, nullptr) == 0) {
            std::abort();
        }
        // Fewer than 65,536 bytes means that the end was reached, so the next read starts over.
        // HostRead rewinds on the same condition, which keeps the mix of full reads, short reads
        // and seeks equal on both sides.
        if (count < kReadSize) {
            seek(file, 0, nullptr, 0);
        }
    }
    Import<uint32_t>("CloseHandle")(file);
}

void HostRead(benchmark::State& state) {
    const Descriptor file = Descriptor::Open(kFileToRead, O_RDONLY);
    Bytes buffer(kReadSize);
    for (auto _ : state) {
        if (read(file.Number(), buffer.data(), kReadSize) < static_cast<ssize_t>(kReadSize)) {
            lseek(file.Number(), 0, SEEK_SET);
        }
    }
}

}  // namespace

void RunComparisons() {
    // The workloads look their functions up by name, so the tables must be registered before the
    // thread starts.
    RegisterTimeAndFileApis();
    RegisterThreadLocaleAndWaveApis();
    // On a thread of its own, as in the game: the C library's locks are cheaper until there is a second one.
    const auto thread = PlatformCreateThread([] {
        Compare("Critical section / recursive pthread mutex", 2, CriticalSection, RecursiveMutex);
        Compare("QueryPerformanceCounter / clock_gettime", 2, PerformanceCounter, MonotonicClock);
        Compare("64 KB ReadFile / read", 1.3, WindowsRead, HostRead);
        return 0;
    });
    // The comparisons run and print on the other thread, so returning before it ends could cut
    // them off.
    PlatformWaitThread(thread, kInfinite);
}

}  // namespace vantral
