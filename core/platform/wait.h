// Events, semaphores and waits. One lock decides every wait, which makes a wait for several objects atomic.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "core/platform/windows_abi.h"

namespace vantral {

enum class WaitableTag : uint32_t { kEvent = 0x45564E54, kSemaphore = 0x53454D41, kThread = 0x54485244 };

// What every waitable object begins with. Its state belongs to the wait lock.
struct WaitableHeader {
    WaitableTag tag;
    bool manualReset = false;
    bool signalled = false;
    int32_t count = 0;
    int32_t maximum = 0;
};

struct PlatformEvent : WaitableHeader {};
struct PlatformSemaphore : WaitableHeader {};

constexpr uint32_t kInfinite = 0xFFFFFFFF;
constexpr size_t kMaxWaitObjects = 64;

// False when the time runs out first.
bool WaitForObject(WaitableHeader& object, uint32_t timeoutMillis);
bool WaitForObjectUntil(WaitableHeader& object, std::chrono::steady_clock::time_point deadline);

// Objects are shared, so that one which the game closes lives until its last waiter or timer is done.
std::shared_ptr<PlatformEvent> PlatformCreateEvent(bool manualReset, bool initialState);
std::shared_ptr<PlatformSemaphore> PlatformCreateSemaphore(int32_t initial, int32_t maximum);

// Sets an event, or marks a thread finished.
void PlatformSignalEvent(WaitableHeader& object);

// Makes the object's address a handle that the functions below accept, until it is closed.
HANDLE PlatformOpenSyncObject(std::shared_ptr<WaitableHeader> object);

// A closed thread handle stays valid, since the game waits on threads that it has closed.
bool PlatformCloseSyncObject(HANDLE handle);

// Null when the value is not an open handle.
std::shared_ptr<WaitableHeader> SyncObjectFind(HANDLE handle);

// The Windows functions, with their results and errors.
constexpr uint32_t kWaitTimeout = 258;
constexpr uint32_t kWaitFailed = 0xFFFFFFFF;

uint32_t PlatformWaitForSingleObject(HANDLE handle, uint32_t timeoutMillis);
uint32_t PlatformWaitForMultipleObjects(uint32_t count, const HANDLE* handles, bool waitAll,
                                        uint32_t timeoutMillis);
bool PlatformSetEvent(HANDLE handle);
bool PlatformReleaseSemaphore(HANDLE handle, int32_t releaseCount, int32_t* previousCount);

}  // namespace vantral
