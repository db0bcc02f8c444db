/*
 * Checks the text side of kernel32, together with wsprintfA and MulDiv, by comparing each result
 * with a fixed expected value. CheckTextFunctions runs four independent groups: code page
 * conversions, case and ordering, formatting, and rounded division. The formatting group shares
 * one static buffer, which each CHECK_FORMAT overwrites before comparing.
 */
#include "tests/standin/guests/kernel/kernel32.h"

static void CheckConversions(void) {
    WCHAR wide[8] = {0};
    /* A length of -1 includes the terminator, so three characters give 4. The empty target only
       asks for the size. */
    CHECK_EQ(MultiByteToWideChar(CP_ACP, 0, "a\x80\x81", -1, NULL, 0), 4);
    CHECK_ERROR(MultiByteToWideChar(CP_ACP, 0, "a\x80\x81", -1, wide, 3), 0, ERROR_INSUFFICIENT_BUFFER);
    CHECK_EQ(wide[0], 0);
    /* These bytes are not valid UTF-8, yet the result must match the ANSI one: 0x80 becomes U+20AC
       and 0x81 stays U+0081. */
    CHECK_EQ(MultiByteToWideChar(CP_UTF8, 0, "a\x80\x81", -1, wide, 4), 4);
    CHECK(memcmp(wide, L"a\x20AC\x81", 4 * sizeof(WCHAR)) == 0);

    char text[8];
    /* Starts as TRUE so that the next check proves the call cleared it. */
    BOOL usedDefault = TRUE;
    CHECK_EQ(WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, NULL, &usedDefault), 4);
    CHECK(strcmp(text, "a\x80\x81") == 0 && !usedDefault);
    WideCharToMultiByte(CP_ACP, 0, L"\x100z", -1, text, sizeof text, "#", &usedDefault);
    CHECK(strcmp(text, "#z") == 0 && usedDefault);

    CPINFO info;
    CHECK(GetCPInfo(CP_ACP, &info) && info.MaxCharSize == 1 && info.DefaultChar[0] == '?' &&
          !info.LeadByte[0]);
    CHECK_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SABBREVDAYNAME1, wide, 8), 4);
    CHECK_EQ(CompareStringW(0, 0, wide, -1, L"Mon", 3), CSTR_EQUAL);
}

static void CheckCase(void) {
    char text[8];
    /* Five characters and the terminator make 6. The capital of 0xFF lies at 0x9F, and 0xF7 has no
       capital, so it stays. */
    CHECK_EQ(LCMapStringA(0, LCMAP_UPPERCASE, "\xE9t\xFF\xF7\x9C", -1, text, sizeof text), 6);
    CHECK_TEXT(text, "\xC9T\x9F\xF7\x8C");
    WCHAR wide[2];
    CHECK(LCMapStringW(0, LCMAP_LOWERCASE, L"\x160", 1, wide, 2) == 1 && wide[0] == 0x161);
    CHECK_ERROR(LCMapStringW(0, LCMAP_SORTKEY, L"a", 1, wide, 2), 0, ERROR_INVALID_FLAGS);

    /* The count of 3 cuts off the final "s", which would otherwise make the strings differ. */
    CHECK_EQ(CompareStringA(0, NORM_IGNORECASE, "\xC9T\xC9", -1, "\xE9t\xE9s", 3), CSTR_EQUAL);
    CHECK_EQ(CompareStringA(0, 0, "ab", -1, "abc", -1), CSTR_LESS_THAN);
    /* Order follows the character codes, not the alphabet: "a" is 0x61 and "B" is 0x42. */
    CHECK_EQ(CompareStringA(0, 0, "a", -1, "B", -1), CSTR_GREATER_THAN);

    /* Two characters and the terminator, which is classified too. */
    WORD classes[3];
    CHECK(GetStringTypeA(0, CT_CTYPE1, "\x8A!", -1, classes));
    CHECK_EQ(classes[0], C1_DEFINED | C1_ALPHA | C1_UPPER);
    CHECK_EQ(classes[1], C1_DEFINED | C1_PUNCT);
    CHECK_EQ(classes[2], C1_DEFINED | C1_CNTRL);
    CHECK(GetStringTypeW(CT_CTYPE1, L"7", 1, classes) && classes[0] == (C1_DEFINED | C1_DIGIT | C1_XDIGIT));
}

/* 1024 bytes for wsprintfA and one more as a guard behind them. */
static char formatted[1025];

#define CHECK_FORMAT(expected, ...) \
    (CHECK_EQ(wsprintfA(formatted, __VA_ARGS__), strlen(expected)), CHECK_TEXT(formatted, expected))

static void CheckFormatting(void) {
    CHECK_FORMAT("   ab|7   |00FF|0xff|-3", "%5.2s|%-4d|%04X|%#x|%hi", "abc", 7, 255, 255, -3);
    CHECK_FORMAT("3000000000 A% (null)", "%lu %c%% %s", 3000000000U, 'A', NULL);
    CHECK_FORMAT("w? w? n ? ?", "%S %ls %hS %C %lc", L"w\x100", L"w\x100", "n", 0x141, 0x141);
    /* Unknown conversions are copied as they stand and take no argument, so the 5 is still there
       for %d. */
    CHECK_FORMAT("%q %n %*d 5 %-3.", "%q %n %*d %d %-3.", 5);

    formatted[1024] = '!';
    /* Output is cut to 1023 characters, which puts the terminator at index 1023 and must leave the
       guard alone. */
    CHECK_EQ(wsprintfA(formatted, "%5000s%-5000d", "a", 1), 1023);
    CHECK(formatted[1022] == ' ' && formatted[1023] == '\0' && formatted[1024] == '!');
}

static void CheckMulDiv(void) {
    /* Each row holds the three arguments and the result. Halves round away from zero, so 15 / 2
       gives 8 and -15 / 2 gives -8. A result outside 32 bits gives -1, as 0x40000000 * 4 does. */
    static const int cases[][4] = {
        {5, 3, 2, 8},
        {-5, 3, 2, -8},
        {5, 3, -2, -8},
        {4, 1, 3, 1},
        {0x40000000, 4, 1, -1},
        {1, 1, INT32_MIN, 0},
        {0x40000000, -2, 1, INT32_MIN},
        {INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN},
    };
    for (size_t index = 0; index < COUNT_OF(cases); ++index) {
        CHECK_EQ(MulDiv(cases[index][0], cases[index][1], cases[index][2]), cases[index][3]);
    }
}

void CheckTextFunctions(void) {
    CheckConversions();
    CheckCase();
    CheckFormatting();
    CheckMulDiv();
}
