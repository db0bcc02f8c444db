// Threads that can run the game's code: each has a Windows thread block behind fs, and can be waited for.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "core/platform/upcall.h"
#include "core/platform/wait.h"

namespace vantral {

struct ExceptionFrame;

// The page that fs points at, laid out as Windows' thread information block.
struct ThreadBlock {
    ExceptionFrame* exceptionList;
    uint32_t stackBase;  // One past the stack's highest address.
    uint32_t stackLimit;
    uint32_t unused0C[3];
    ThreadBlock* self;
    uint32_t unused1C;
    uint32_t processId;
    uint32_t threadId;
    uint8_t unused28[0xF0C - 0x28];
    void* recompContext;
    uint8_t unusedF10[0xF0];
};
static_assert(offsetof(ThreadBlock, self) == 0x18 && offsetof(ThreadBlock, threadId) == 0x24);
static_assert(offsetof(ThreadBlock, recompContext) == 0xF0C && sizeof(ThreadBlock) == 0x1000);

// Signalled for good once its body has returned.
struct PlatformThread : WaitableHeader {
    uint32_t threadId = 0;
    uint32_t exitCode = 0;
};

// Called on the thread itself, around its body.
struct ThreadListener {
    virtual ~ThreadListener() = default;
    virtual void ThreadStarted(ThreadBlock& /*block*/) {}
    virtual void ThreadEnding(ThreadBlock& /*block*/) {}
};
inline Upcall<ThreadListener> threadListener;

using ThreadBody = std::function<uint32_t()>;

// Gives a running thread whose id is known, or null. The thread needs no joining and no closing; its body,
// and whatever that holds, is destroyed before the thread counts as finished.
std::shared_ptr<PlatformThread> ThreadStart(ThreadBody body, size_t stackSize);

// The same with the 4 MB stack that all but the game thread have.
std::shared_ptr<PlatformThread> PlatformCreateThread(ThreadBody body);

// True once the thread has finished. No thread counts as finished.
bool PlatformWaitThread(const std::shared_ptr<PlatformThread>& thread, uint32_t timeoutMillis);

// Both are null on a thread that was not started here: the main thread, the render thread and SDL's.
std::shared_ptr<PlatformThread> PlatformCurrentThread();
ThreadBlock* CurrentThreadBlock();

uint32_t PlatformGetThreadId();

// Sleeping for 0 yields the processor.
void PlatformSleep(uint32_t millis);

void PlatformLowerPriority();

}  // namespace vantral
