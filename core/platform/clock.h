// The monotonic clocks, and the wall clock in Windows' terms.
#pragma once

#include <cstdint>
#include <ctime>

namespace vantral {

// Microseconds since the program started.
uint64_t ClockMicros();

// Milliseconds since the system started, wrapping.
uint32_t ClockMillis();

// Whether a wrapping count of milliseconds has got to `due`.
constexpr bool ClockReached(uint32_t now, uint32_t due) { return static_cast<int32_t>(now - due) >= 0; }

// A FILETIME counts 100-nanosecond units since 1601.
uint64_t FileTimeOf(const timespec& time);
uint64_t PlatformSystemTimeAsFileTime();

// Minutes east of UTC.
int PlatformLocalTimeBias();

struct SystemTime {
    uint16_t year, month, dayOfWeek, day, hour, minute, second, milliseconds;
};
static_assert(sizeof(SystemTime) == 16);

struct TimeZoneInformation {
    int32_t bias;
    char16_t standardName[32];
    SystemTime standardDate;
    int32_t standardBias;
    char16_t daylightName[32];
    SystemTime daylightDate;
    int32_t daylightBias;
};
static_assert(sizeof(TimeZoneInformation) == 172);

// The bias includes daylight saving, and the dates are zero: Windows' TIME_ZONE_ID_UNKNOWN.
TimeZoneInformation PlatformGetTimeZoneInformation();

}  // namespace vantral
