/*
 * Answers the game's questions about elapsed time, the date and the time zone. Tick counts and the
 * performance counter come from the game clock, while dates come from the platform's system time.
 * Dates travel as file times, which are shifted to local time where needed and split into calendar
 * fields last. The functions reach the game through the registration at the end.
 */
#include "core/win32/kernel/clocks.h"

#include <chrono>

#include "core/game/api_table.h"
#include "core/platform/clock.h"
#include "core/platform/errors.h"
#include "core/win32/kernel/conventions.h"
#include "core/win32/kernel/game_clock.h"

namespace vantral {
namespace {

// Must match the unit of QueryPerformanceCounter, which hands out microseconds, or every interval
// the game computes would be scaled wrongly.
constexpr uint64_t kCountsPerSecond = 1'000'000;
// A file time counts steps of 100 nanoseconds from the start of 1601, in UTC.
constexpr int64_t kFileTimePerMilli = 10'000;
// Needs 64 bits: an offset of one hour is already 36,000,000,000 steps.
constexpr int64_t kFileTimePerMinute = kFileTimePerMilli * 60'000;
constexpr uint32_t kTimeZoneIdUnknown = 0;

SystemTime CalendarTimeOf(uint64_t fileTime) {
    using namespace std::chrono;
    // Whatever is finer than a millisecond is dropped. For example, 864,000,000,000 steps are
    // 86,400,000 milliseconds, one day, and give 2 January 1601 at midnight.
    const auto moment = sys_days(1601y / January / 1) + milliseconds(fileTime / kFileTimePerMilli);
    // The day is split off first: the date and weekday come from it, and the remainder is the time
    // of day. Weekdays count from Sunday as 0.
    const sys_days midnight = floor<days>(moment);
    const year_month_day date(midnight);
    const hh_mm_ss time(moment - midnight);
    return {
        .year = static_cast<uint16_t>(static_cast<int>(date.year())),
        .month = static_cast<uint16_t>(static_cast<unsigned>(date.month())),
        .dayOfWeek = static_cast<uint16_t>(weekday(midnight).c_encoding()),
        .day = static_cast<uint16_t>(static_cast<unsigned>(date.day())),
        .hour = static_cast<uint16_t>(time.hours().count()),
        .minute = static_cast<uint16_t>(time.minutes().count()),
        .second = static_cast<uint16_t>(time.seconds().count()),
        .milliseconds = static_cast<uint16_t>(time.subseconds().count()),
    };
}

// As in Windows, today's offset applies to every date.
uint64_t LocalTimeOf(uint64_t fileTime) { return fileTime + PlatformLocalTimeBias() * kFileTimePerMinute; }

uint32_t GAME_API GetTickCount() { return GameClockMillis(); }

BOOL GAME_API QueryPerformanceCounter(uint64_t* counter) {
    StoreIfAsked(counter, GameClockMicros());
    return counter != nullptr;
}

BOOL GAME_API QueryPerformanceFrequency(uint64_t* frequency) {
    StoreIfAsked(frequency, kCountsPerSecond);
    return frequency != nullptr;
}

// The pointer is written without a check, so the caller must pass a valid one.
void GAME_API GetSystemTime(SystemTime* time) { *time = CalendarTimeOf(PlatformSystemTimeAsFileTime()); }

void GAME_API GetLocalTime(SystemTime* time) {
    *time = CalendarTimeOf(LocalTimeOf(PlatformSystemTimeAsFileTime()));
}

BOOL GAME_API FileTimeToSystemTime(const int64_t* fileTime, SystemTime* time) {
    // A null pointer fails without setting an error code, unlike a negative time.
    if (fileTime == nullptr || time == nullptr) {
        return false;
    }
    // The conversion takes an unsigned value, in which a negative time would turn into a huge one.
    if (*fileTime < 0) {
        return FailWith(kErrorInvalidParameter);
    }
    *time = CalendarTimeOf(*fileTime);
    return true;
}

BOOL GAME_API FileTimeToLocalFileTime(const uint64_t* fileTime, uint64_t* localFileTime) {
    if (fileTime == nullptr || localFileTime == nullptr) {
        return false;
    }
    *localFileTime = LocalTimeOf(*fileTime);
    return true;
}

uint32_t GAME_API GetTimeZoneInformation(TimeZoneInformation* information) {
    *information = PlatformGetTimeZoneInformation();
    // This result tells the caller that no daylight saving is in use, so the plain bias is the
    // whole offset.
    return kTimeZoneIdUnknown;
}

}  // namespace

void RegisterClockApis() {
    RegisterApis(kKernel32, {
                                {"GetTickCount", GetTickCount},
                                {"QueryPerformanceCounter", QueryPerformanceCounter},
                                {"QueryPerformanceFrequency", QueryPerformanceFrequency},
                                {"GetSystemTime", GetSystemTime},
                                {"GetLocalTime", GetLocalTime},
                                {"FileTimeToSystemTime", FileTimeToSystemTime},
                                {"FileTimeToLocalFileTime", FileTimeToLocalFileTime},
                                {"GetTimeZoneInformation", GetTimeZoneInformation},
                            });
}

}  // namespace vantral
