/*
 * Edits one line of UTF-8 text and wraps longer text to a width. The caret is a byte offset that
 * must rest at the start of a character or at the end of the text; Left and Right keep it there by
 * stepping over continuation bytes, and the other edits build on them. Widths come from the
 * caller's measure function.
 */
#include "setup/window/text_field.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

#include "common/text.h"

namespace vantral {
namespace {

// The leading ones of a byte: none for ASCII, one for a continuation, else the character's length.
int LeadingOnes(char byte) { return std::countl_one(static_cast<uint8_t>(byte)); }

}  // namespace

// Takes one character off the front of text, which must not be empty. For the bytes C3 A9 the
// length is 2, the first byte leaves 3, and 3 << 6 | 0x29 gives E9. A stray continuation byte or
// an impossible length costs one byte and yields '?'.
char32_t Utf8Next(std::string_view& text) {
    constexpr int kMaxLength = 4;
    constexpr int kContinuationBits = 6;
    constexpr char32_t kContinuationMask = 0x3F;

    const int length = LeadingOnes(text.front());
    char32_t code = text.front() & (INT8_MAX >> length);
    text.remove_prefix(1);
    if (length == 1 || length > kMaxLength) {
        return '?';
    }
    for (int index = 1; index < length && !text.empty(); ++index) {
        code = code << kContinuationBits | (text.front() & kContinuationMask);
        text.remove_prefix(1);
    }
    return code;
}

// The lines are views into text, which must outlive them. A line takes at least one word, even one
// wider than the width, and empty text gives one empty line. The space at a break is dropped.
std::vector<std::string_view> GuiWrapText(std::string_view text, float width, const TextWidth& measure) {
    std::vector<std::string_view> lines;
    while (true) {
        const auto wordEnd = [text](size_t from) {
            return std::min(text.find(' ', text.find_first_not_of(' ', from)), text.size());
        };
        size_t end = wordEnd(0);
        while (end < text.size() && measure(text.substr(0, wordEnd(end))) <= width) {
            end = wordEnd(end);
        }
        lines.push_back(text.substr(0, end));
        if (end == text.size()) {
            return lines;
        }
        text.remove_prefix(end + 1);
    }
}

void TextField::Replace(std::string text) {
    text_ = std::move(text);
    caret_ = std::min(caret_, text_.size());
    if (IsInsideCharacter()) {
        Left();
    }
}

void TextField::Insert(std::string_view text) {
    text_.insert(caret_, ReplaceAll(ReplaceAll(text, "\r", " "), "\n", " "));
    // Holds because each line break is replaced by exactly one space, so the length is unchanged.
    caret_ += text.size();
}

void TextField::Backspace() {
    const size_t end = caret_;
    Left();
    text_.erase(caret_, end - caret_);
}

void TextField::Delete() {
    if (caret_ < text_.size()) {
        Right();
        Backspace();
    }
}

void TextField::Left() {
    while (caret_ > 0) {
        --caret_;
        if (!IsInsideCharacter()) {
            break;
        }
    }
}

void TextField::Right() {
    while (caret_ < text_.size()) {
        ++caret_;
        if (!IsInsideCharacter()) {
            break;
        }
    }
}

void TextField::Click(float x, const TextWidth& measure) {
    constexpr float kSlack = 2;
    End();
    // Walks back from the end until the text before the caret fits. With a character ending at 10
    // and no scroll, a click at 9 lands after it and one at 7 before it.
    while (caret_ > 0 && measure(BeforeCaret()) > x + scroll_ + kSlack) {
        Left();
    }
}

float TextField::Scroll(float visibleWidth, bool hasFocus, const TextWidth& measure) {
    const float atEnd = std::max(measure(text_) - visibleWidth, 0.0F);
    const float caret = measure(BeforeCaret());
    // With the focus, scrolls just far enough to show the caret: a visible width of 100 and a
    // caret at 120 turn 0 into 20. Without it, the end of the text is shown.
    scroll_ = hasFocus ? std::clamp(std::min(scroll_, atEnd), caret - visibleWidth, caret) : atEnd;
    return scroll_;
}

// At the end of the text this reads the string's terminating zero, which counts as outside a
// character.
bool TextField::IsInsideCharacter() const { return LeadingOnes(text_[caret_]) == 1; }

}  // namespace vantral
