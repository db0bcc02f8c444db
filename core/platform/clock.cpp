/*
 * Takes elapsed time from the monotonic clock, which setting the date does not disturb, and file
 * times from the real-time clock.
 */
#include "core/platform/clock.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace vantral {
namespace {

constexpr uint64_t kUnixEpochAsFileTime = 116444736000000000;

timespec Now(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return now;
}

uint64_t MonotonicMicros() {
    const timespec now = Now(CLOCK_MONOTONIC);
    return static_cast<uint64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

// Set during static initialisation, so static initialisers in other files cannot rely on
// ClockMicros.
const uint64_t clockBase = MonotonicMicros();

// Each byte becomes the code unit of its own value.
void WidenName(std::string_view name, std::span<char16_t> field) {
    // Cuts the name to leave the field's last unit alone, which is zero in a zeroed structure and
    // ends the text.
    std::ranges::transform(name.substr(0, field.size() - 1), field.begin(),
                           [](char byte) { return char16_t{static_cast<uint8_t>(byte)}; });
}

}  // namespace

uint64_t ClockMicros() { return MonotonicMicros() - clockBase; }

uint32_t ClockMillis() {
    const timespec now = Now(CLOCK_MONOTONIC);
    return static_cast<uint32_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

uint64_t FileTimeOf(const timespec& time) {
    return int64_t{time.tv_sec} * 10000000 + time.tv_nsec / 100 + kUnixEpochAsFileTime;
}

uint64_t PlatformSystemTimeAsFileTime() { return FileTimeOf(Now(CLOCK_REALTIME)); }

int PlatformLocalTimeBias() {
    const time_t now = std::time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    return local.tm_gmtoff / 60;
}

TimeZoneInformation PlatformGetTimeZoneInformation() {
    // Fills tzname, which localtime_r is not required to do.
    tzset();
    // Windows adds the bias to local time to get UTC, hence the opposite sign: an hour east is
    // -60.
    TimeZoneInformation zone{.bias = -PlatformLocalTimeBias()};
    WidenName(tzname[0], zone.standardName);
    WidenName(tzname[1], zone.daylightName);
    return zone;
}

}  // namespace vantral
