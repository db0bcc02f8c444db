/*
 * Answers Windows' text calls as if the machine used code page 1252, and ignores the locale that
 * is passed. Narrow text is turned into UTF-16 units before it is mapped, compared or classified,
 * so the A and W functions follow the same tables. Conversion and case mapping share Convert,
 * which makes one unit out of one unit, so a result is always as long as its source. Questions
 * about the locale itself go to the platform.
 */
#include "core/win32/kernel/locale.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "core/game/api_table.h"
#include "core/platform/code_page.h"
#include "core/platform/errors.h"
#include "core/platform/log.h"
#include "core/platform/system_info.h"
#include "core/win32/kernel/characters.h"
#include "core/win32/kernel/conventions.h"

namespace vantral {
namespace {

constexpr uint32_t kAnsiCodePage = 1252;
constexpr uint32_t kOemCodePage = 437;
constexpr uint32_t kCpAcp = 0;
constexpr uint32_t kCpOemCp = 1;
constexpr uint32_t kCpThreadAcp = 3;

constexpr uint32_t kNormIgnoreCase = 0x1;
constexpr uint32_t kMapLowerCase = 0x100;
constexpr uint32_t kMapUpperCase = 0x200;
constexpr uint32_t kCharacterType1 = 1;
// Windows keeps 0 for failure, so the three results start at 1.
constexpr int kStringLess = 1;
constexpr int kStringEqual = 2;
constexpr int kStringGreater = 3;

struct CodePageInfo {
    uint32_t maxCharSize;
    char defaultChar[2];
    // Windows has 12 of these. The last two stand for the padding that brings its structure to 20
    // bytes.
    uint8_t leadBytes[14];
};
static_assert(sizeof(CodePageInfo) == 20);

bool IsAnsi(uint32_t codePage) {
    // The numbers 0, 1 and 3 are Windows' names for a default code page, and all of them are taken
    // as 1252 without a log line.
    return codePage == kAnsiCodePage || codePage == kCpAcp || codePage == kCpOemCp ||
           codePage == kCpThreadAcp;
}

// A negative length means all of the text, with its terminator.
template <typename Char>
std::basic_string_view<Char> Counted(const Char* text, int length) {
    // "abc" with length -1 gives 4 characters, so the terminator is converted too. With length 3
    // it gives 3, and no terminator is written.
    return {text, length < 0 ? std::char_traits<Char>::length(text) + 1 : static_cast<size_t>(length)};
}

// Here a negative length leaves the terminator out.
template <typename Char>
std::basic_string_view<Char> Compared(const Char* text, int length) {
    // "abc" with length -1 must equal "abc" with length 3, which it would not if the terminator
    // counted.
    return {text, length < 0 ? std::char_traits<Char>::length(text) : static_cast<size_t>(length)};
}

// The rules of all conversions: no target asks for the length, and a short one is not written to.
template <typename From, typename To, typename Function>
int Convert(const From* source, int sourceLength, To* target, int targetLength, Function convert) {
    // An empty source is an error here, not an empty result. That leaves 0 free to mean failure.
    if (source == nullptr || sourceLength == 0 || targetLength < 0) {
        return FailWith(kErrorInvalidParameter, 0);
    }
    const auto text = Counted(source, sourceLength);
    const auto length = static_cast<int>(text.size());
    // "Hi" with length -1 answers 3, and a second call with room for 3 then writes all of it.
    if (targetLength == 0) {
        return length;
    }
    if (targetLength < length) {
        return FailWith(kErrorInsufficientBuffer, 0);
    }
    // The room has been checked by now. Each unit is read before its place is written, so source
    // and target may be the same buffer when case is mapped.
    std::ranges::transform(text, target, convert);
    return length;
}

uint32_t GAME_API GetACP() { return kAnsiCodePage; }

uint32_t GAME_API GetOEMCP() { return kOemCodePage; }

BOOL GAME_API GetCPInfo(uint32_t codePage, CodePageInfo* info) {
    if (info == nullptr) {
        return false;
    }
    // 437 is let through without a log line because GetOEMCP itself gives it out. Each code page
    // gets the same answer: one byte per character, "?" as the default and no lead bytes.
    if (!IsAnsi(codePage) && codePage != kOemCodePage) {
        LogOnce("api-cp", "platform: code page %u asked for (1252 used)", codePage);
    }
    *info = {1, "?", {}};
    return true;
}

int GAME_API MultiByteToWideChar(uint32_t codePage, uint32_t /*flags*/, const char* source, int sourceLength,
                                 char16_t* target, int targetLength) {
    if (!IsAnsi(codePage)) {
        LogOnce("api-cp2", "platform: text in code page %u (read as 1252)", codePage);
    }
    // The text is read as 1252 even when the game names another code page.
    return Convert(source, sourceLength, target, targetLength, Cp1252ToCodePoint);
}

int GAME_API WideCharToMultiByte(uint32_t codePage, uint32_t /*flags*/, const char16_t* source,
                                 int sourceLength, char* target, int targetLength, const char* defaultChar,
                                 BOOL* usedDefault) {
    if (!IsAnsi(codePage)) {
        LogOnce("api-cp3", "platform: text for code page %u (written as 1252)", codePage);
    }
    // Cleared first, because the conversion below only ever sets it. A call that just asks for the
    // length converts nothing and so reports false.
    StoreIfAsked(usedDefault, false);
    return Convert(source, sourceLength, target, targetLength, [=](char16_t unit) {
        if (const std::optional<char> byte = CodePointToCp1252(unit)) {
            return *byte;
        }
        StoreIfAsked(usedDefault, true);
        // Only the first byte of the game's replacement is used.
        return defaultChar != nullptr ? *defaultChar : '?';
    });
}

bool CheckMapFlags(uint32_t flags) {
    // No flags at all are accepted too, and the text is then copied unchanged.
    if ((flags & ~(kMapLowerCase | kMapUpperCase)) == 0) {
        return true;
    }
    LogOnce("api-lcmap", "platform: LCMapString flags %x not supported", flags);
    return FailWith(kErrorInvalidFlags);
}

char16_t MapCase(uint32_t flags, char16_t unit) {
    // Upper case wins when both flags are set.
    if ((flags & kMapUpperCase) != 0) {
        return ToUpper1252(unit);
    }
    return (flags & kMapLowerCase) != 0 ? ToLower1252(unit) : unit;
}

int GAME_API LCMapStringW(uint32_t /*locale*/, uint32_t flags, const char16_t* source, int sourceLength,
                          char16_t* target, int targetLength) {
    const auto map = [flags](char16_t unit) { return MapCase(flags, unit); };
    // The flags are checked before Convert runs, so a refused call writes nothing to the target.
    return CheckMapFlags(flags) ? Convert(source, sourceLength, target, targetLength, map) : 0;
}

int GAME_API LCMapStringA(uint32_t /*locale*/, uint32_t flags, const char* source, int sourceLength,
                          char* target, int targetLength) {
    const auto map = [flags](char byte) {
        // A mapped character that has no byte in 1252 leaves the original byte in place.
        return CodePointToCp1252(MapCase(flags, Cp1252ToCodePoint(byte))).value_or(byte);
    };
    return CheckMapFlags(flags) ? Convert(source, sourceLength, target, targetLength, map) : 0;
}

int Compare(uint32_t flags, std::u16string_view first, std::u16string_view second) {
    // Ignoring case is the only flag with an effect. The others are accepted and change nothing.
    const std::strong_ordering order = CompareString1252(first, second, (flags & kNormIgnoreCase) != 0);
    if (std::is_eq(order)) {
        return kStringEqual;
    }
    return std::is_lt(order) ? kStringLess : kStringGreater;
}

int GAME_API CompareStringW(uint32_t /*locale*/, uint32_t flags, const char16_t* first, int firstLength,
                            const char16_t* second, int secondLength) {
    if (first == nullptr || second == nullptr) {
        return FailWith(kErrorInvalidParameter, 0);
    }
    return Compare(flags, Compared(first, firstLength), Compared(second, secondLength));
}

int GAME_API CompareStringA(uint32_t /*locale*/, uint32_t flags, const char* first, int firstLength,
                            const char* second, int secondLength) {
    if (first == nullptr || second == nullptr) {
        return FailWith(kErrorInvalidParameter, 0);
    }
    // The widened texts are temporaries, which last until Compare has returned and so outlive the
    // views it is given.
    return Compare(flags, Widen1252(Compared(first, firstLength)), Widen1252(Compared(second, secondLength)));
}

template <typename Char, typename Function>
bool Classify(uint32_t type, const Char* source, int length, uint16_t* classes, Function classOf) {
    // Only the first of Windows' sets of character types is supported. Asking for another one
    // fails before anything is written.
    if (type != kCharacterType1 || source == nullptr || classes == nullptr) {
        return FailWith(kErrorInvalidParameter);
    }
    // A negative length classifies the terminator as well: "ab" with -1 writes three values, and
    // the game's array must have room for them.
    std::ranges::transform(Counted(source, length), classes, classOf);
    return true;
}

BOOL GAME_API GetStringTypeW(uint32_t type, const char16_t* source, int length, uint16_t* classes) {
    return Classify(type, source, length, classes, CharType1252);
}

// Takes a locale before the type, which the W function does not.
BOOL GAME_API GetStringTypeA(uint32_t /*locale*/, uint32_t type, const char* source, int length,
                             uint16_t* classes) {
    const auto classOf = [](char byte) { return CharType1252(Cp1252ToCodePoint(byte)); };
    return Classify(type, source, length, classes, classOf);
}

int GAME_API GetLocaleInfoA(uint32_t /*locale*/, uint32_t type, char* buffer, int count) {
    // The last argument tells the platform whether the buffer holds wide characters.
    return PlatformGetLocaleInfo(type, buffer, count, false);
}

int GAME_API GetLocaleInfoW(uint32_t /*locale*/, uint32_t type, char16_t* buffer, int count) {
    return PlatformGetLocaleInfo(type, buffer, count, true);
}

// Halves round away from zero. A result that does not fit is -1.
int32_t GAME_API MulDiv(int32_t number, int32_t numerator, int32_t denominator) {
    if (denominator == 0) {
        return -1;
    }
    // Two 32-bit factors cannot overflow 64 bits.
    const int64_t product = int64_t{number} * numerator;
    // Widened before abs, because the lowest 32-bit number has no positive counterpart in 32 bits.
    const int64_t half = std::abs(int64_t{denominator}) / 2;
    // Half the denominator is added away from zero, and the division then cuts towards zero. 7 * 1
    // / 2 becomes (7 + 1) / 2 = 4, and -7 * 1 / 2 becomes (-7 - 1) / 2 = -4.
    const int64_t quotient = (product < 0 ? product - half : product + half) / denominator;
    // The result fits only if it survives the cast. 0x7FFFFFFF * 2 / 1 is 4294967294, which the
    // cast turns into -2, so the answer is -1.
    return quotient == static_cast<int32_t>(quotient) ? static_cast<int32_t>(quotient) : -1;
}

}  // namespace

void RegisterLocaleApis() {
    RegisterApis(kKernel32, {
                                {"GetACP", GetACP},
                                {"GetOEMCP", GetOEMCP},
                                {"GetCPInfo", GetCPInfo},
                                {"MultiByteToWideChar", MultiByteToWideChar},
                                {"WideCharToMultiByte", WideCharToMultiByte},
                                {"LCMapStringA", LCMapStringA},
                                {"LCMapStringW", LCMapStringW},
                                {"CompareStringA", CompareStringA},
                                {"CompareStringW", CompareStringW},
                                {"GetStringTypeA", GetStringTypeA},
                                {"GetStringTypeW", GetStringTypeW},
                                {"GetLocaleInfoA", GetLocaleInfoA},
                                {"GetLocaleInfoW", GetLocaleInfoW},
                                {"MulDiv", MulDiv},
                            });
}

}  // namespace vantral
