// Finds what generated C does to the eight register locals, by reading the C itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vantral {

using RegisterSet = unsigned;  // bit 0 is eax, bit 7 edi

struct RegisterEvent {
    enum Kind : uint8_t {
        kUse,
        kDefine,  // a write that may not happen, or may not replace the whole value
        kKill,    // a write that surely does
        kSave,    // a SAVE before a call that comes back
        kLeave,   // any other SAVE
        kLoad,
    };

    Kind kind;
    RegisterSet registers = 0;  // of the last three, filled in by the rewrite
};

// In the order in which they take effect.
std::vector<RegisterEvent> ScanRegisterEvents(std::string_view text);

// The identifier that the text begins with, if any.
std::string_view LeadingIdentifier(std::string_view text);

// 0 for eax to 7 for edi.
std::optional<int> RegisterLocalNumber(std::string_view identifier);

}  // namespace vantral
