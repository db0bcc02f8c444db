// Processor faults, which become Windows exceptions, and the sampling of another thread.
#pragma once

#include <csignal>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/platform/thread.h"

namespace vantral {

constexpr uint32_t kStatusAccessViolation = 0xC0000005;
constexpr uint32_t kStatusIllegalInstruction = 0xC000001D;
constexpr uint32_t kStatusIntegerDivideByZero = 0xC0000094;

constexpr uint32_t kFaultRead = 0;
constexpr uint32_t kFaultWrite = 1;
constexpr uint32_t kFaultExecute = 8;

struct FaultInfo {
    uint32_t code;
    uint32_t eip, esp, ebp, eax, ebx, ecx, edx, esi, edi;
    uint32_t access;
    uint32_t address;
};

void SignalsInstall();

// The handler runs on the thread's signal stack, leaving whatever lies below the game's esp alone.
void InstallSignalHandler(int number, void (*handler)(int, siginfo_t*, void*));

// The hook sees every fault first, inside the signal handler. It may log: a thread that faults while
// logging does not wait for itself.
void PlatformSetCrashHook(void (*hook)(const FaultInfo& fault));

struct ThreadSample {
    uint32_t eip;
    std::vector<uint32_t> stack;  // From esp upwards, at most 1024 words.
};

// Nothing when the thread has finished, or does not answer within 200 ms.
std::optional<ThreadSample> PlatformSampleThread(PlatformThread& thread);

}  // namespace vantral
