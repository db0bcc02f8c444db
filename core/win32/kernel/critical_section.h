// The mutexes behind the game's critical sections, and how long they live.
#pragma once

#include <cstdint>
#include <mutex>

namespace vantral {

// Windows' CRITICAL_SECTION. One that the game never initialised, or has cleared, locks nothing.
struct CriticalSection {
    std::recursive_mutex* mutex;
    uint32_t retired;
    uint32_t unused[4];
};
static_assert(sizeof(CriticalSection) == 24);

CriticalSection NewCriticalSection();

// Another thread may still enter a section that the game has deleted, so its mutex lasts ten seconds longer.
// Deleting a section again does nothing: by then the mutex's address may be another section's.
void RetireCriticalSection(CriticalSection& section, uint32_t nowMillis);

}  // namespace vantral
