// One line of UTF-8 text being edited, and the rules for laying text out. Fonts come in as a function.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vantral {

using TextWidth = std::function<float(std::string_view text)>;

// Takes the first character off the text, which must not be empty. A stray byte gives '?'.
char32_t Utf8Next(std::string_view& text);

// Breaks at spaces only, so a word wider than the width stands alone.
std::vector<std::string_view> GuiWrapText(std::string_view text, float width, const TextWidth& measure);

class TextField {
public:
    [[nodiscard]] const std::string& Text() const { return text_; }
    [[nodiscard]] std::string_view BeforeCaret() const { return std::string_view(text_).substr(0, caret_); }

    // The caret stays, as far as the new text allows.
    void Replace(std::string text);
    // Line breaks become spaces.
    void Insert(std::string_view text);
    void Backspace();
    void Delete();

    void Left();
    void Right();
    void Home() { caret_ = 0; }
    void End() { caret_ = text_.size(); }
    // `x` counts from the field's left margin.
    void Click(float x, const TextWidth& measure);

    // How far the text is shifted left: to keep the caret in view, or without the focus the text's end.
    float Scroll(float visibleWidth, bool hasFocus, const TextWidth& measure);

private:
    [[nodiscard]] bool IsInsideCharacter() const;

    std::string text_;
    size_t caret_ = 0;
    float scroll_ = 0;
};

}  // namespace vantral
