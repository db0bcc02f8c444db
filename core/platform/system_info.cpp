#include "core/platform/system_info.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/platform/errors.h"
#include "core/platform/virtual_memory.h"

namespace vantral {
namespace {

constexpr uint32_t kLocaleNoUserOverride = 0x80000000;

struct LocaleValue {
    uint32_t type;
    std::string_view text;
};

constexpr LocaleValue localeValues[] = {
    {1, "0409"},                     // ILANGUAGE
    {2, "English (United States)"},  // SLANGUAGE
    {3, "ENU"},                      // SABBREVLANGNAME
    {5, "1"},                        // ICOUNTRY
    {6, "United States"},            // SCOUNTRY
    {7, "USA"},                      // SABBREVCTRYNAME
    {9, "0409"},                     // IDEFAULTLANGUAGE
    {10, "1"},                       // IDEFAULTCOUNTRY
    {11, "437"},                     // IDEFAULTCODEPAGE
    {12, ","},                       // SLIST
    {13, "1"},                       // IMEASURE
    {14, "."},                       // SDECIMAL
    {15, ","},                       // STHOUSAND
    {16, "3;0"},                     // SGROUPING
    {17, "2"},                       // IDIGITS
    {18, "1"},                       // ILZERO
    {20, "$"},                       // SCURRENCY
    {21, "USD"},                     // SINTLSYMBOL
    {22, "."},                       // SMONDECIMALSEP
    {23, ","},                       // SMONTHOUSANDSEP
    {24, "3;0"},                     // SMONGROUPING
    {25, "2"},                       // ICURRDIGITS
    {26, "2"},                       // IINTLCURRDIGITS
    {27, "0"},                       // ICURRENCY
    {28, "0"},                       // INEGCURR
    {29, "/"},                       // SDATE
    {30, ":"},                       // STIME
    {31, "M/d/yyyy"},                // SSHORTDATE
    {32, "dddd, MMMM d, yyyy"},      // SLONGDATE
    {33, "0"},                       // IDATE
    {34, "0"},                       // ILDATE
    {35, "0"},                       // ITIME
    {36, "1"},                       // ICENTURY
    {37, "0"},                       // ITLZERO
    {38, "0"},                       // IDAYLZERO
    {40, "AM"},                      // S1159
    {41, "PM"},                      // S2359
    {80, ""},                        // SPOSITIVESIGN
    {81, "-"},                       // SNEGATIVESIGN
    {82, "3"},                       // IPOSSIGNPOSN
    {83, "0"},                       // INEGSIGNPOSN
    {84, "1"},                       // IPOSSYMPRECEDES
    {85, "0"},                       // IPOSSEPBYSPACE
    {86, "1"},                       // INEGSYMPRECEDES
    {87, "0"},                       // INEGSEPBYSPACE
    {4097, "English"},               // SENGLANGUAGE
    {4098, "United States"},         // SENGCOUNTRY
    {4099, "h:mm:ss tt"},            // STIMEFORMAT
    {4100, "1252"},                  // IDEFAULTANSICODEPAGE
    {4108, "6"},                     // IFIRSTDAYOFWEEK
    {4109, "0"},                     // IFIRSTWEEKOFYEAR
};

// Each run of names is followed by a run of their first three letters.
constexpr uint32_t kLocaleFirstDay = 42;
constexpr uint32_t kLocaleFirstMonth = 56;
constexpr std::string_view dayNames[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                         "Friday", "Saturday", "Sunday"};
constexpr std::string_view monthNames[] = {"January",   "February", "March",    "April",
                                           "May",       "June",     "July",     "August",
                                           "September", "October",  "November", "December"};

std::optional<std::string_view> CalendarName(std::span<const std::string_view> names, uint32_t index) {
    if (index >= 2 * names.size()) {
        return std::nullopt;
    }
    return index < names.size() ? names[index] : names[index - names.size()].substr(0, 3);
}

std::optional<std::string_view> LocaleText(uint32_t type) {
    for (const LocaleValue& value : localeValues) {
        if (value.type == type) {
            return value.text;
        }
    }
    return type < kLocaleFirstMonth ? CalendarName(dayNames, type - kLocaleFirstDay)
                                    : CalendarName(monthNames, type - kLocaleFirstMonth);
}

template <typename Character>
void CopyTerminated(std::string_view text, void* buffer) {
    *std::copy(text.begin(), text.end(), static_cast<Character*>(buffer)) = 0;
}

}  // namespace

SystemInfo PlatformGetSystemInfo() {
    const uint32_t processors = std::clamp(sysconf(_SC_NPROCESSORS_ONLN), 1L, 32L);
    return {
        .pageSize = kPageSize,
        .minimumApplicationAddress = 0x10000,
        .maximumApplicationAddress = 0x7FFEFFFF,
        .activeProcessorMask = UINT32_MAX >> (32 - processors),
        .numberOfProcessors = processors,
        .processorType = 586,
        .allocationGranularity = kAllocationGranularity,
        .processorLevel = 6,
    };
}

int PlatformGetLocaleInfo(uint32_t type, void* buffer, int count, bool wide) {
    const std::optional<std::string_view> text = LocaleText(type & ~kLocaleNoUserOverride);
    if (!text) {
        return FailWith(kErrorInvalidParameter, 0);
    }
    const int needed = static_cast<int>(text->size()) + 1;
    if (count == 0) {
        return needed;
    }
    if (count < needed || buffer == nullptr) {
        return FailWith(kErrorInsufficientBuffer, 0);
    }
    (wide ? CopyTerminated<char16_t> : CopyTerminated<char>)(*text, buffer);
    return needed;
}

}  // namespace vantral
