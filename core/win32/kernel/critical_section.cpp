/*
 * Creates the mutexes of critical sections and destroys them with a delay. A mutex is owned by the
 * live table until its section is retired, then by a queue that is emptied from the front on later
 * retirements.
 */
#include "core/win32/kernel/critical_section.h"

#include <deque>
#include <memory>

#include "core/platform/clock.h"
#include "core/win32/handle_table.h"

namespace vantral {
namespace {

constexpr uint32_t kGraceMillis = 10000;

struct RetiredMutex {
    std::shared_ptr<std::recursive_mutex> mutex;
    uint32_t keepUntil;
};

HandleTable<std::recursive_mutex> liveMutexes;

std::mutex retirementMutex;
std::deque<RetiredMutex> retiredMutexes;

}  // namespace

CriticalSection NewCriticalSection() {
    const auto mutex = std::make_shared<std::recursive_mutex>();
    liveMutexes.Add(mutex);
    return {.mutex = mutex.get()};
}

void RetireCriticalSection(CriticalSection& section, uint32_t nowMillis) {
    const std::lock_guard lock(retirementMutex);
    // The flag is tested before the lookup. A pointer that is not in the table gives null too and
    // changes nothing.
    auto mutex = section.retired == 0 ? liveMutexes.Remove(section.mutex) : nullptr;
    if (!mutex) {
        return;
    }
    section.retired = 1;
    // All entries get the same grace period, so the oldest is in front and the loop can stop at
    // the first that is not yet due.
    while (!retiredMutexes.empty() && ClockReached(nowMillis, retiredMutexes.front().keepUntil)) {
        retiredMutexes.pop_front();
    }
    retiredMutexes.push_back({std::move(mutex), nowMillis + kGraceMillis});
}

}  // namespace vantral
