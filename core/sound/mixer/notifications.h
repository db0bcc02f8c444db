// The events that the game wants set when a cursor passes places in a buffer.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/platform/wait.h"

namespace vantral {

// The offset of an event that is set when the cursor stops.
constexpr uint32_t kOffsetStop = 0xFFFFFFFF;

struct PositionNotify {
    uint32_t offset;
    HANDLE event;
};
static_assert(sizeof(PositionNotify) == 8);

// With a label, each signal is also written to the sound log.
class Notifications {
public:
    void Assign(std::span<const PositionNotify> positions);

    // The cursor went from `start` up to `end`: round the buffer's end when `looped`, or when `end` is less.
    void SignalPassed(uint32_t start, uint32_t end, bool looped, const char* label = nullptr) const;
    void SignalStop(const char* label = nullptr) const;

private:
    struct Entry {
        uint32_t offset;
        HANDLE event;
        // Should the game close the event, its handle cannot come to mean another.
        std::shared_ptr<WaitableHeader> held;
    };

    std::vector<Entry> entries_;
};

}  // namespace vantral
