/*
 * Gives case changes, character classes and comparison from two small tables, independent of the
 * system's locale. The case table serves both directions, and classification falls back on it for
 * letters that the class table does not list. Comparison goes unit by unit and folds case through
 * the same table.
 */
#include "core/win32/kernel/characters.h"

#include <algorithm>

#include "core/platform/code_page.h"

namespace vantral {
namespace {

constexpr uint16_t kUpper = 0x1;
constexpr uint16_t kLower = 0x2;
constexpr uint16_t kDigit = 0x4;
constexpr uint16_t kSpace = 0x8;
constexpr uint16_t kPunctuation = 0x10;
constexpr uint16_t kControl = 0x20;
constexpr uint16_t kBlank = 0x40;
constexpr uint16_t kHexDigit = 0x80;
constexpr uint16_t kAlpha = 0x100;
constexpr uint16_t kDefined = 0x200;

struct CaseRange {
    char16_t upper;
    char16_t lower;
    int count;
};

// The second and third rows stop short of and resume after the multiplication and division signs,
// which stand among the letters but have no case.
constexpr CaseRange caseTable[] = {
    {u'A', u'a', 26}, {u'À', u'à', 23}, {u'Ø', u'ø', 7}, {u'Ÿ', u'ÿ', 1},
    {u'Œ', u'œ', 1},  {u'Š', u'š', 1},  {u'Ž', u'ž', 1},
};

struct ClassRange {
    char16_t first;
    char16_t last;
    uint16_t classes;
};

// The first row that holds a unit decides. Any other unit is a letter if it has a case, else punctuation.
constexpr ClassRange classTable[] = {
    {u'\t', u'\t', kControl | kSpace | kBlank},
    {u'\n', u'\r', kControl | kSpace},
    {0x00, 0x1F, kControl},
    {0x7F, 0x9F, kControl},
    {u' ', u' ', kSpace | kBlank},
    {0xA0, 0xA0, kSpace | kBlank},
    {u'0', u'9', kDigit | kHexDigit},
    {u'A', u'F', kAlpha | kUpper | kHexDigit},
    {u'a', u'f', kAlpha | kLower | kHexDigit},
    {u'ª', u'ª', kAlpha | kLower},
    {u'µ', u'µ', kAlpha | kLower},
    {u'º', u'º', kAlpha | kLower},
    {u'ß', u'ß', kAlpha | kLower},
};

// The two member pointers choose the direction. To raise 'c', its index from 'a' is 2, and 'A'
// plus 2 is 'C'. A unit below the range gives a negative index, since the subtraction is done in
// int, and one without a match comes back unchanged.
char16_t ChangeCase(char16_t unit, char16_t CaseRange::*from, char16_t CaseRange::*to) {
    for (const CaseRange& range : caseTable) {
        const int index = unit - range.*from;
        if (index >= 0 && index < range.count) {
            return static_cast<char16_t>(range.*to + index);
        }
    }
    return unit;
}

}  // namespace

std::u16string Widen1252(std::string_view text) {
    // Every byte becomes exactly one unit, so the length is known beforehand and embedded zeros
    // keep their places.
    std::u16string wide(text.size(), u'\0');
    std::ranges::transform(text, wide.begin(), Cp1252ToCodePoint);
    return wide;
}

char16_t ToUpper1252(char16_t unit) { return ChangeCase(unit, &CaseRange::lower, &CaseRange::upper); }

char16_t ToLower1252(char16_t unit) { return ChangeCase(unit, &CaseRange::upper, &CaseRange::lower); }

uint16_t CharType1252(char16_t unit) {
    for (const ClassRange& range : classTable) {
        if (unit >= range.first && unit <= range.last) {
            return kDefined | range.classes;
        }
    }
    // A unit that changes when raised is a lower-case letter, as with 'é', and one that changes
    // when lowered is upper-case, as with 'G'. What changes in neither direction, such as '!', is
    // punctuation.
    if (ToUpper1252(unit) != unit) {
        return kDefined | kAlpha | kLower;
    }
    return ToLower1252(unit) != unit ? kDefined | kAlpha | kUpper : kDefined | kPunctuation;
}

// If one text begins with the other, the shorter comes first. Case is ignored by lowering, so '_'
// sorts before all the letters A to Z then, but after the capitals otherwise.
std::strong_ordering CompareString1252(std::u16string_view first, std::u16string_view second,
                                       bool ignoreCase) {
    return std::lexicographical_compare_three_way(
        first.begin(), first.end(), second.begin(), second.end(),
        [ignoreCase](char16_t left, char16_t right) {
            return ignoreCase ? ToLower1252(left) <=> ToLower1252(right) : left <=> right;
        });
}

}  // namespace vantral
