/*
 * Sets the game's events for the offsets that a cursor has moved over, or for its stop, from a
 * list that Assign replaces as a whole.
 */
#include "core/sound/mixer/notifications.h"

#include "core/sound/sound_log.h"
#include "core/win32/kernel/synchronisation.h"

namespace vantral {

void Notifications::Assign(std::span<const PositionNotify> positions) {
    entries_.clear();
    for (const auto& [offset, event] : positions) {
        if (event != nullptr) {
            entries_.push_back({offset, event, SyncObjectFind(event)});
        }
    }
}

// The range is half open: an offset equal to `end` waits for the next call, whose `start` it then
// is, and so is not signalled twice.
void Notifications::SignalPassed(uint32_t start, uint32_t end, bool looped, const char* label) const {
    const bool wrapped = looped || end < start;
    for (const auto& [offset, event, held] : entries_) {
        // From 900 round to 100, offsets 950 and 50 are passed and 500 is not. kOffsetStop would
        // meet the wrapped test too, hence its exclusion below.
        const bool passed = wrapped ? offset >= start || offset < end : offset >= start && offset < end;
        if (!passed || offset == kOffsetStop) {
            continue;
        }
        if (label != nullptr) {
            SoundLogPrintf("%s: notification at %u %p", label, offset, event);
        }
        SignalGameEvent(event);
    }
}

void Notifications::SignalStop(const char* label) const {
    for (const auto& [offset, event, held] : entries_) {
        if (offset != kOffsetStop) {
            continue;
        }
        if (label != nullptr) {
            SoundLogPrintf("%s: notification (stop) %p", label, event);
        }
        SignalGameEvent(event);
    }
}

}  // namespace vantral
