#include "recomp/gen/register_events.h"

#include <algorithm>
#include <utility>

#include "common/text.h"
#include "recomp/x86/instruction.h"

namespace vantral {
namespace {

bool StartsWithModifyingOperator(std::string_view text) {
    const bool compound = text.size() >= 2 && text[1] == '=' && Contains("+-*/|&^%", text.substr(0, 1));
    return compound || text.starts_with("<<=") || text.starts_with(">>=") || text.starts_with("++") ||
           text.starts_with("--");
}

bool EndsWithModifyingOperator(std::string_view text) {
    const bool takesAddress = text.ends_with('&') && !text.ends_with("&&");
    return takesAddress || text.ends_with("++") || text.ends_with("--");
}

class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    std::vector<RegisterEvent> Scan() {
        while (position_ < text_.size()) {
            const std::string_view rest = text_.substr(position_);
            if (const std::string_view name = LeadingIdentifier(rest); !name.empty()) {
                Identifier(name, text_.substr(0, position_), rest.substr(name.size()));
                position_ += name.size();
                atStatementStart_ = false;
            } else if (rest.starts_with("/*")) {
                SkipPast("*/", 2);
            } else if (rest.starts_with('"')) {
                SkipStringLiteral();
                atStatementStart_ = false;
            } else {
                Punctuation(text_[position_++]);
            }
        }
        // An assignment that no ";" ends is not relied on to have replaced the value.
        if (pendingKill_ != 0) {
            events_.push_back({RegisterEvent::kUse, pendingKill_});
        }
        return std::move(events_);
    }

private:
    void SkipStringLiteral() {
        for (++position_; position_ < text_.size() && text_[position_] != '"'; ++position_) {
            position_ += text_[position_] == '\\' ? 1 : 0;
        }
        ++position_;
    }

    void SkipPast(std::string_view closing, size_t openingLength) {
        position_ = std::min(text_.find(closing, position_ + openingLength), text_.size()) + closing.size();
    }

    void Identifier(std::string_view name, std::string_view before, std::string_view after) {
        if (name == "SAVE") {
            events_.push_back(
                {after.find("LOAD") < after.find("return") ? RegisterEvent::kSave : RegisterEvent::kLeave});
        } else if (name == "LOAD") {
            events_.push_back({RegisterEvent::kLoad});
        } else if (const auto number = RegisterLocalNumber(name);
                   number && !before.ends_with("->") && !before.ends_with('.')) {
            after.remove_prefix(std::min(after.find_first_not_of(' '), after.size()));
            Reference(1U << *number, before, after);
        }
    }

    void Reference(RegisterSet reg, std::string_view before, std::string_view after) {
        if (after.starts_with('=') && !after.starts_with("==")) {
            if (atStatementStart_ && braces_ == 0 && parentheses_ == 0 && pendingKill_ == 0) {
                pendingKill_ = reg;
            } else {
                events_.push_back({RegisterEvent::kDefine, reg});
            }
            return;
        }
        events_.push_back({RegisterEvent::kUse, reg});
        if (StartsWithModifyingOperator(after) || EndsWithModifyingOperator(before)) {
            events_.push_back({RegisterEvent::kDefine, reg});
        }
    }

    void Punctuation(char letter) {
        switch (letter) {
        case ' ':
        case '\n': return;
        case '(': ++parentheses_; break;
        case ')': --parentheses_; break;
        case '{': ++braces_; break;
        case '}': --braces_; break;
        default: break;
        }
        const bool endsStatement = letter == ';' && parentheses_ == 0;
        if (endsStatement && pendingKill_ != 0) {
            events_.push_back({RegisterEvent::kKill, std::exchange(pendingKill_, 0)});
        }
        atStatementStart_ = endsStatement || letter == '{' || letter == '}';
    }

    std::string_view text_;
    size_t position_ = 0;
    int parentheses_ = 0;
    int braces_ = 0;
    bool atStatementStart_ = true;
    RegisterSet pendingKill_ = 0;  // takes effect after the reads of the right-hand side
    std::vector<RegisterEvent> events_;
};

}  // namespace

std::vector<RegisterEvent> ScanRegisterEvents(std::string_view text) { return Scanner(text).Scan(); }

std::string_view LeadingIdentifier(std::string_view text) {
    size_t length = 0;
    while (length < text.size() &&
           (IsLetter(text[length]) || text[length] == '_' || (length > 0 && IsDigit(text[length])))) {
        ++length;
    }
    return text.substr(0, length);
}

std::optional<int> RegisterLocalNumber(std::string_view identifier) {
    if (identifier.size() == 3 && identifier.starts_with('e')) {
        for (int number = 0; number < kGeneralRegisterCount; ++number) {
            if (identifier == RegisterName(NthRegister(Register::kEax, number))) {
                return number;
            }
        }
    }
    return std::nullopt;
}

}  // namespace vantral
