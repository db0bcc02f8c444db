// Counts the calls that reach a function through an import slot, whatever its arguments and convention.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace vantral {

struct CallCounter {
    std::string label;
    void* target = nullptr;
    std::atomic<uint32_t> calls = 0;
};

// Code that counts and jumps to the target, changing only eax and the flags, or null when there is no room
// for more. A stub lasts as long as the process, and so must its counter.
void* MakeCountingStub(CallCounter& counter);

}  // namespace vantral
