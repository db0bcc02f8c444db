/*
 * Starts the game's threads and serves the values that belong to each thread. CreateThread wraps
 * the game's routine for the platform, tells the load profiler about the new thread, and opens a
 * handle to it as a synchronisation object, the same kind of handle that events have. The last
 * error and TLS calls go straight to the platform.
 */
#include "core/win32/kernel/threads.h"

#include "core/game/api_table.h"
#include "core/game/diagnostics/load_profiler.h"
#include "core/platform/errors.h"
#include "core/platform/log.h"
#include "core/platform/thread.h"
#include "core/platform/tls.h"
#include "core/win32/kernel/conventions.h"

namespace vantral {
namespace {

constexpr uint32_t kCreateSuspended = 0x4;

using ThreadRoutine = uint32_t(GAME_API*)(void* parameter);

// The security and the stack size are ignored, so the game has no say in how much stack the thread
// gets.
HANDLE GAME_API CreateThread(void* /*security*/, uint32_t /*stackSize*/, ThreadRoutine routine,
                             void* parameter, uint32_t flags, uint32_t* threadId) {
    // The flag is logged and has no other effect. The routine may therefore be running before the
    // game has received the handle or the id.
    if ((flags & kCreateSuspended) != 0) {
        LogOnce("api-suspended", "platform: the game asked for a suspended thread (started at once)");
    }
    // Both values are captured by copy, because the thread can outlive this call and its
    // parameters. Calling through the typed pointer keeps the game's calling convention.
    const auto thread = PlatformCreateThread([routine, parameter] { return routine(parameter); });
    if (!thread) {
        // On failure threadId is left as it was, and the profiler hears nothing.
        return nullptr;
    }
    StoreIfAsked(threadId, thread->threadId);
    LoadProfilerAddThread(thread);
    LogPrintf("game started a thread at %08x (id %u)", AddressOf(routine), thread->threadId);
    return PlatformOpenSyncObject(thread);
}

uint32_t GAME_API GetCurrentThreadId() { return PlatformGetThreadId(); }

uint32_t GAME_API GetLastError() { return PlatformGetLastError(); }

void GAME_API SetLastError(uint32_t error) { PlatformSetLastError(error); }

uint32_t GAME_API TlsAlloc() { return PlatformTlsAlloc(); }

BOOL GAME_API TlsFree(uint32_t slot) { return PlatformTlsFree(slot); }

BOOL GAME_API TlsSetValue(uint32_t slot, void* value) { return PlatformTlsSetValue(slot, value); }

void* GAME_API TlsGetValue(uint32_t slot) { return PlatformTlsGetValue(slot); }

}  // namespace

void RegisterThreadApis() {
    RegisterApis(kKernel32, {
                                {"CreateThread", CreateThread},
                                {"GetCurrentThreadId", GetCurrentThreadId},
                                {"GetLastError", GetLastError},
                                {"SetLastError", SetLastError},
                                {"TlsAlloc", TlsAlloc},
                                {"TlsFree", TlsFree},
                                {"TlsSetValue", TlsSetValue},
                                {"TlsGetValue", TlsGetValue},
                            });
}

}  // namespace vantral
