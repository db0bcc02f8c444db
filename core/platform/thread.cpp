#include "core/platform/thread.h"

#include <asm/ldt.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <thread>

#include "core/platform/errors.h"
#include "core/platform/seh.h"
#include "core/platform/virtual_memory.h"

namespace vantral {
namespace {

constexpr size_t kDefaultStackSize = 0x400000;
constexpr uint16_t kWindowsFpuControlWord = 0x27F;  // All exceptions masked, 53 bits, round to nearest.
constexpr int kBackgroundNiceValue = 5;

// The descriptor-table entry behind fs. The kernel picks it once; each thread has its own copy.
std::atomic<int> tlsEntry = -1;

thread_local ThreadBlock* currentBlock = nullptr;
thread_local std::shared_ptr<PlatformThread> currentThread;

void LoadFs(uint16_t selector) { asm volatile("mov %0, %%fs" : : "r"(selector) : "memory"); }

bool PointFsAt(ThreadBlock* block) {
    user_desc descriptor{};
    descriptor.entry_number = tlsEntry;
    descriptor.base_addr = AddressOf(block);
    descriptor.limit = sizeof(ThreadBlock) - 1;
    descriptor.seg_32bit = 1;
    descriptor.useable = 1;
    if (syscall(SYS_set_thread_area, &descriptor) != 0) {
        return false;
    }
    tlsEntry = static_cast<int>(descriptor.entry_number);
    constexpr unsigned kUserPrivilege = 3;
    LoadFs(descriptor.entry_number * 8 + kUserPrivilege);
    return true;
}

void DescribeThisThread(ThreadBlock& block) {
    block.exceptionList = PointerAt<ExceptionFrame>(kEndOfExceptionChain);
    block.self = &block;
    block.processId = getpid();
    block.threadId = PlatformGetThreadId();

    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
        void* lowest = nullptr;
        size_t size = 0;
        pthread_attr_getstack(&attributes, &lowest, &size);
        pthread_attr_destroy(&attributes);
        block.stackLimit = AddressOf(lowest);
        block.stackBase = block.stackLimit + size;
    }
}

// Gives the calling thread its block and its signal stack for as long as it lives.
class WindowsThreadScope {
public:
    WindowsThreadScope() {
        void* const mapping = mmap(nullptr, sizeof(Pages), PROT_READ | PROT_WRITE,
                                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (mapping == MAP_FAILED) {
            return;
        }
        pages_ = static_cast<Pages*>(mapping);
        mprotect(pages_->guard, sizeof pages_->guard, PROT_NONE);
        const stack_t signalStack = {.ss_sp = pages_->signalStack, .ss_size = sizeof pages_->signalStack};
        sigaltstack(&signalStack, &previousSignalStack_);

        DescribeThisThread(pages_->block);
        if (PointFsAt(&pages_->block)) {
            currentBlock = &pages_->block;
        }
    }

    WindowsThreadScope(const WindowsThreadScope&) = delete;
    WindowsThreadScope& operator=(const WindowsThreadScope&) = delete;

    ~WindowsThreadScope() {
        currentBlock = nullptr;
        LoadFs(0);
        if (pages_ != nullptr) {
            sigaltstack(&previousSignalStack_, nullptr);
            munmap(pages_, sizeof(Pages));
        }
    }

private:
    struct Pages {
        uint8_t guard[kPageSize];
        uint8_t signalStack[0x100000];  // A crash report may show a message box from here.
        ThreadBlock block;
    };

    Pages* pages_ = nullptr;
    stack_t previousSignalStack_{};
};

// Lies on the creator's stack, which waits until `started` is signalled.
struct Launch {
    ThreadBody body;
    std::shared_ptr<PlatformThread> thread;
    std::shared_ptr<PlatformEvent> started;
    bool hasBlock = false;
};

uint32_t RunBody(Launch& launch) {
    const WindowsThreadScope scope;
    const ThreadBody body = std::move(launch.body);
    const std::shared_ptr<PlatformEvent> started = launch.started;
    launch.hasBlock = currentBlock != nullptr;
    PlatformSignalEvent(*started);
    // Without a block of its own the thread would use its creator's.
    if (currentBlock == nullptr) {
        return 0;
    }
    threadListener->ThreadStarted(*currentBlock);
    asm volatile("fldcw %0" : : "m"(kWindowsFpuControlWord));
    const uint32_t exitCode = body();
    threadListener->ThreadEnding(*currentBlock);
    return exitCode;
}

void* ThreadEntry(void* argument) {
    Launch& launch = *static_cast<Launch*>(argument);
    currentThread = launch.thread;
    currentThread->threadId = PlatformGetThreadId();
    currentThread->exitCode = RunBody(launch);
    PlatformSignalEvent(*currentThread);
    return nullptr;
}

bool StartHostThread(Launch& launch, size_t stackSize) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_attr_setstacksize(&attributes, stackSize);
    pthread_t thread{};
    const bool started = pthread_create(&thread, &attributes, ThreadEntry, &launch) == 0;
    pthread_attr_destroy(&attributes);
    return started;
}

}  // namespace

std::shared_ptr<PlatformThread> ThreadStart(ThreadBody body, size_t stackSize) {
    Launch launch = {
        .body = std::move(body),
        .thread = std::make_shared<PlatformThread>(
            PlatformThread{{.tag = WaitableTag::kThread, .manualReset = true}}),
        .started = PlatformCreateEvent(/*manualReset=*/true, /*initialState=*/false),
    };
    if (!StartHostThread(launch, stackSize) || !WaitForObject(*launch.started, kInfinite) ||
        !launch.hasBlock) {
        return FailWith(kErrorNotEnoughMemory, nullptr);
    }
    return launch.thread;
}

std::shared_ptr<PlatformThread> PlatformCreateThread(ThreadBody body) {
    return ThreadStart(std::move(body), kDefaultStackSize);
}

bool PlatformWaitThread(const std::shared_ptr<PlatformThread>& thread, uint32_t timeoutMillis) {
    return !thread || WaitForObject(*thread, timeoutMillis);
}

std::shared_ptr<PlatformThread> PlatformCurrentThread() { return currentThread; }

ThreadBlock* CurrentThreadBlock() { return currentBlock; }

uint32_t PlatformGetThreadId() { return gettid(); }

void PlatformSleep(uint32_t millis) {
    if (millis == 0) {
        std::this_thread::yield();
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(millis));
    }
}

void PlatformLowerPriority() { setpriority(PRIO_PROCESS, PlatformGetThreadId(), kBackgroundNiceValue); }

}  // namespace vantral
