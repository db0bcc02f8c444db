/*
 * Checks the conversions between Windows-1252, UTF-8 and UTF-16, first against iconv and then on
 * malformed, too long and null input.
 */
#include "core/platform/code_page.h"

#include <gtest/gtest.h>
#include <iconv.h>

namespace vantral {
namespace {

class Iconv {
public:
    Iconv(const char* from, const char* to) : state_(iconv_open(to, from)) {}
    ~Iconv() { iconv_close(state_); }

    std::optional<std::string> operator()(std::string text) const {
        char buffer[8];
        char* input = text.data();
        char* output = buffer;
        size_t inputLeft = text.size();
        size_t outputLeft = sizeof buffer;
        // Anything but 0 is a failure or a count of characters converted inexactly, so a result
        // stands only for an exact conversion.
        if (iconv(state_, &input, &inputLeft, &output, &outputLeft) != 0) {
            return std::nullopt;
        }
        return std::string(buffer, output);
    }

private:
    iconv_t state_;
};

TEST(CodePages, AgreeWithIconv) {
    const Iconv toUtf8("WINDOWS-1252", "UTF-8");
    const Iconv toWindows("UTF-8", "WINDOWS-1252");
    const Iconv fromCodePoint("UTF-32LE", "UTF-8");

    // iconv refuses the unassigned bytes, which Windows maps to themselves.
    std::string unassigned;
    for (int value = 0; value < 256; ++value) {
        const std::string byte(1, static_cast<char>(value));
        unassigned += toUtf8(byte) ? "" : byte;
        EXPECT_EQ(Cp1252ToUtf8(byte), toUtf8(byte).value_or("\xC2" + byte));
        EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(byte)), byte);
    }
    EXPECT_EQ(unassigned, "\x81\x8D\x8F\x90\x9D");

    // Steps from 0xD7FF over the surrogates to 0xE000, and goes past 0xFFFF to take in four-byte
    // sequences.
    for (char32_t codePoint = 0xA0; codePoint < 0x11000; codePoint += codePoint == 0xD7FF ? 0x801 : 1) {
        std::string text;
        Utf8AppendCodePoint(text, codePoint);
        ASSERT_EQ(text, fromCodePoint({reinterpret_cast<char*>(&codePoint), sizeof codePoint}));
        ASSERT_EQ(Utf8ToCp1252(text), toWindows(text).value_or("?"));
    }
}

TEST(CodePages, MalformedTextBecomesQuestionMarks) {
    // Each bad byte gives one mark, so the cut-off \xE2\x82 gives two, and the bracket after \xC3
    // is kept.
    EXPECT_EQ(Utf8ToCp1252("a\x80-\xC3(-\xFF-\xE2\x82"), "a?-?(-?-?\?");

    char buffer[5];
    // Four characters and the terminator fill the buffer: the emoji is two UTF-16 units and takes
    // a mark for each, and the rest is cut.
    Utf16ToCp1252Buffer(u"\u20AC\U0001F600\u00E9 cut", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "\x80??\xE9");
    Utf16ToCp1252Buffer(nullptr, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "");
}

}  // namespace
}  // namespace vantral
