/*
 * These tests run real threads through the platform layer and check what a program written for
 * Windows could see: the thread block behind fs, exit codes, waits, last errors, TLS slots and
 * stack samples taken by signal. Small helpers read the block, repeat a sample until it is
 * answered, and run a thread until the kernel has dropped it. TLS slots, mappings and signal
 * handlers belong to the whole process, so some tests first bring these into a known state.
 */
#include "core/platform/thread.h"

#include <gmock/gmock.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <latch>

#include "core/platform/errors.h"
#include "core/platform/memory_map.h"
#include "core/platform/signals.h"
#include "core/platform/tls.h"
#include "tests/support/game_folder.h"
#include "tests/support/wait_until.h"

namespace vantral {
namespace {

// Reads the calling thread's own block, so it has to run on the thread being checked. The asm is
// volatile so that repeated reads in a loop are not merged into one.
uint32_t ReadFs(uint32_t offset) {
    uint32_t value = 0;
    asm volatile("mov %%fs:(%1), %0" : "=r"(value) : "r"(offset));
    return value;
}

// A single sample may come back empty, so this asks again until one is answered. If none is, the
// failure is recorded and an empty sample returned, which lets the caller carry on.
ThreadSample SampleUntilAnswered(PlatformThread& thread) {
    std::optional<ThreadSample> sample;
    EXPECT_TRUE(WaitUntil([&] { return (sample = PlatformSampleThread(thread)).has_value(); }));
    return sample.value_or(ThreadSample{});
}

// A thread is signalled a moment before the kernel has done with it.
void RunAndOutlive() {
    const auto thread = PlatformCreateThread([] { return 0; });
    ASSERT_NE(thread, nullptr);
    PlatformWaitThread(thread, kInfinite);
    // Signal 0 delivers nothing and only tests whether the thread ID still exists. Without this
    // loop, a stack not yet given back could still be counted by the caller.
    while (tgkill(getpid(), static_cast<pid_t>(thread->threadId), 0) == 0) {
        PlatformSleep(0);
    }
}

uint32_t MappedBytes() {
    uint32_t total = 0;
    // The regions get a name of their own because a range-for over the temporary's value() could
    // outlive the temporary.
    const std::vector<MemoryRegion> regions = ReadMemoryMap().value();
    for (const MemoryRegion& region : regions) {
        total += region.end - region.start;
    }
    return total;
}

TEST(Threads, StartAsWindowsThreadsDo) {
    EXPECT_EQ(PlatformCurrentThread(), nullptr);
    uint32_t idInBlock = 0;
    const auto thread = PlatformCreateThread([&] {
        uint16_t controlWord = 0;
        asm volatile("fnstcw %0" : "=m"(controlWord));
        // In the x87 control word, 0x27F selects 53-bit precision, while a Linux thread starts
        // with 0x37F and 64 bits.
        EXPECT_EQ(controlWord, 0x27F);
        EXPECT_EQ(ReadFs(0), 0xFFFFFFFF);
        // The stack grows downwards, so a local variable lies below the base at offset 4 and above
        // the limit at offset 8.
        EXPECT_GT(ReadFs(4), AddressOf(&controlWord));
        EXPECT_LT(ReadFs(8), AddressOf(&controlWord));
        EXPECT_EQ(ReadFs(0x20), static_cast<uint32_t>(getpid()));
        idInBlock = ReadFs(0x24);
        return 7;
    });
    HANDLE handle = PlatformOpenSyncObject(thread);
    // The handle is closed before the waits below, which must still succeed while the test holds
    // the thread object.
    EXPECT_TRUE(PlatformCloseSyncObject(handle));
    EXPECT_EQ(PlatformWaitForSingleObject(handle, kInfinite), 0U);
    EXPECT_EQ(PlatformWaitForSingleObject(handle, 0), 0U) << "a thread's end never resets";
    EXPECT_EQ(thread->exitCode, 7U);
    EXPECT_EQ(thread->threadId, idInBlock);
    EXPECT_FALSE(PlatformSampleThread(*thread));
}

TEST(Threads, KeepTheirOwnStateUnderSamplingSignals) {
    constexpr uint32_t kThreads = 8;
    SignalsInstall();
    const uint32_t slot = PlatformTlsAlloc();
    std::atomic<bool> stop = false;
    std::latch running(kThreads);
    std::vector<std::shared_ptr<PlatformThread>> threads;
    // The mark is captured by value, so thread i keeps 0x5A5A0000 + i while the loop moves on.
    for (uint32_t mark = 0x5A5A0000; threads.size() < kThreads; ++mark) {
        threads.push_back(PlatformCreateThread([&, mark] {
            // Being volatile, the mark has to sit in stack memory, where a sample can find it.
            const volatile uint32_t markOnStack = mark;
            uint32_t mistakes = PlatformTlsGetValue(slot) != nullptr;
            PlatformTlsSetValue(slot, PointerAt(mark));
            // Counted down only once the mark and slot are set, so no sample is taken before there
            // is something to find.
            running.count_down();
            while (!stop) {
                PlatformSetLastError(mark);
                // Sleeping between setting and reading the error gives other threads and sampling
                // signals a chance to disturb it.
                PlatformSleep(0);
                mistakes += ReadFs(0x18) != AddressOf(CurrentThreadBlock());
                mistakes += ReadFs(0x24) != PlatformGetThreadId();
                mistakes += PlatformGetLastError() != markOnStack;
                mistakes += PlatformTlsGetValue(slot) != PointerAt(mark);
            }
            return mistakes;
        }));
    }
    running.wait();
    // Ten rounds over the eight threads: i = 11 samples thread 3 and looks for 0x5A5A0003.
    for (uint32_t i = 0; i < 10 * kThreads; ++i) {
        EXPECT_THAT(SampleUntilAnswered(*threads[i % kThreads]).stack,
                    testing::Contains(0x5A5A0000 + i % kThreads));
    }
    stop = true;
    for (const auto& thread : threads) {
        PlatformWaitThread(thread, kInfinite);
        EXPECT_EQ(thread->exitCode, 0U);
    }
}

TEST(Threads, ALateAnswerIsNotTakenForAnotherThreadsSample) {
    SignalsInstall();
    std::latch deaf(2);
    std::latch askedInVain(1);
    const auto body = [&](uint32_t mark) {
        return [&, mark] {
            sigset_t all;
            sigfillset(&all);
            // With all signals blocked, a sampling request stays pending instead of being
            // answered.
            pthread_sigmask(SIG_BLOCK, &all, nullptr);
            deaf.count_down();
            if (mark == 1) {
                askedInVain.wait();
                // The pending request is delivered here, after its asker has given up, which makes
                // the answer late.
                pthread_sigmask(SIG_UNBLOCK, &all, nullptr);
            } else {
                // No signal can end this pause, so the silent thread never finishes and is not
                // waited for below.
                pause();
            }
            return 0;
        };
    };
    const auto late = PlatformCreateThread(body(1));
    const auto silent = PlatformCreateThread(body(2));
    deaf.wait();
    EXPECT_FALSE(PlatformSampleThread(*late));
    askedInVain.count_down();
    // The late thread may answer during this request. That answer must not pass for the silent
    // thread's sample.
    EXPECT_FALSE(PlatformSampleThread(*silent));
    PlatformWaitThread(late, kInfinite);
}

TEST(Threads, LeaveNoMappingsBehind) {
    RunAndOutlive();
    // Measured after one thread has come and gone, so that what the first thread sets up once is
    // not counted as a leak.
    const uint32_t before = MappedBytes();
    for (int i = 0; i < 100; ++i) {
        RunAndOutlive();
    }
    // 0x40000 is 64 pages of 4 KiB, so leaking even one page for each of the 100 threads would
    // fail.
    EXPECT_LT(MappedBytes(), before + 0x40000);
}

TEST(ThreadStart, FailsWhenThereIsNoRoomForTheBlock) {
    // The first thread leaves its stack in glibc's cache, so only the block is wanting.
    RunAndOutlive();
    std::vector<std::pair<void*, size_t>> fillers;
    // Reserved in advance, since the vector could not grow once the address space is full.
    fillers.reserve(1000);
    // Halving the size after each failure fills ever smaller gaps, until not even 512 KiB fits.
    // The mappings take up addresses but no memory.
    for (size_t size = 0x10000000; size >= 0x80000;) {
        void* const filler =
            mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (filler == MAP_FAILED) {
            size /= 2;
        } else {
            fillers.emplace_back(filler, size);
        }
    }
    std::atomic<bool> ran = false;
    const auto thread = PlatformCreateThread([&] { return ran = true; });
    // The space is given back before the checks, which may need to allocate.
    for (const auto& [filler, size] : fillers) {
        munmap(filler, size);
    }
    EXPECT_EQ(thread, nullptr);
    EXPECT_EQ(PlatformGetLastError(), kErrorNotEnoughMemory);
    EXPECT_FALSE(ran);
}

TEST(TlsSlots, AreHandedOutLowestFirstUntilTheyRunOut) {
    // What earlier tests of this process left taken goes back first.
    for (uint32_t slot = 0; slot < 1088; ++slot) {
        PlatformTlsFree(slot);
    }
    for (uint32_t slot = 0; slot < 1088; ++slot) {
        ASSERT_EQ(PlatformTlsAlloc(), slot);
    }
    EXPECT_EQ(PlatformTlsAlloc(), kTlsOutOfIndexes);
    EXPECT_TRUE(PlatformTlsFree(5));
    EXPECT_FALSE(PlatformTlsFree(5));
    // Slot 5 is the only free one, so it must come back. The test ends with all 1088 slots taken.
    EXPECT_EQ(PlatformTlsAlloc(), 5U);
    EXPECT_FALSE(PlatformTlsSetValue(1088, nullptr));
    EXPECT_EQ(PlatformGetLastError(), kErrorInvalidParameter);
}

}  // namespace
}  // namespace vantral
