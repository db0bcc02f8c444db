/*
 * Writes small pieces of machine code that add one to a counter and jump on to its target. They
 * are placed one after another in a single executable block, which is allocated on first use and
 * guarded by a mutex.
 */
#include "core/win32/kernel/call_counter.h"

#include <algorithm>
#include <mutex>

#include "common/byte_writer.h"
#include "core/platform/virtual_memory.h"
#include "core/platform/windows_abi.h"

namespace vantral {
namespace {

constexpr uint32_t kStubBlockSize = 0x10000;

constexpr uint8_t kMovEax[] = {0xB8};
constexpr uint8_t kLockIncAtEax[] = {0xF0, 0xFF, 0x00};
constexpr uint8_t kJumpThrough[] = {0xFF, 0x25};

std::mutex stubMutex;
uint8_t* stubBlock = nullptr;
uint32_t stubBytesUsed = 0;

}  // namespace

void* MakeCountingStub(CallCounter& counter) {
    ByteWriter code;
    code.Append(kMovEax).U32(AddressOf(&counter.calls));
    // The lock prefix keeps counts from being lost when several threads call at once.
    code.Append(kLockIncAtEax);
    // Jumps through the counter's field, so the target is read anew at each call.
    code.Append(kJumpThrough).U32(AddressOf(&counter.target));

    const std::lock_guard lock(stubMutex);
    if (stubBlock == nullptr) {
        stubBlock = static_cast<uint8_t*>(PlatformAllocExecutable(kStubBlockSize));
    }
    if (stubBlock == nullptr || stubBytesUsed + code.Size() > kStubBlockSize) {
        return nullptr;
    }
    uint8_t* stub = stubBlock + stubBytesUsed;
    std::ranges::copy(code.View(), stub);
    stubBytesUsed += code.Size();
    return stub;
}

}  // namespace vantral
