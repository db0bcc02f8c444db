// A table whose rows each serve a group of mnemonics, written as one text with spaces between them.
#pragma once

#include <initializer_list>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "common/text.h"

namespace vantral {

template <typename Value>
class MnemonicTable {
public:
    MnemonicTable(std::initializer_list<std::pair<std::string_view, Value>> rows) {
        for (const auto& [mnemonics, value] : rows) {
            for (const std::string_view mnemonic : Split(mnemonics, " ")) {
                values_.emplace(mnemonic, value);
            }
        }
    }

    const Value* Find(std::string_view mnemonic) const {
        const auto found = values_.find(mnemonic);
        return found != values_.end() ? &found->second : nullptr;
    }

    const Value& At(std::string_view mnemonic) const { return values_.at(mnemonic); }

private:
    std::unordered_map<std::string_view, Value> values_;
};

}  // namespace vantral
