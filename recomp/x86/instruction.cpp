#include "recomp/x86/instruction.h"

namespace vantral {

const char* RegisterName(Register reg) {
    // clang-format off
    static constexpr std::array names = {
        "",
        "eax", "ecx", "edx", "ebx", "esp", "ebp", "esi", "edi",
        "ax", "cx", "dx", "bx", "sp", "bp", "si", "di",
        "al", "cl", "dl", "bl", "ah", "ch", "dh", "bh",
        "st(0)", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)",
        "es", "cs", "ss", "ds", "fs", "gs",
    };
    // clang-format on
    const auto index = static_cast<size_t>(reg);
    return index < names.size() ? names[index] : "?";
}

Register FullRegister(Register reg) {
    if (reg >= Register::kSt0) {
        return Register::kNone;
    }
    if (reg >= Register::kAl) {
        return NthRegister(Register::kEax, RegisterNumber(Register::kAl, reg) % 4);
    }
    if (reg >= Register::kAx) {
        return NthRegister(Register::kEax, RegisterNumber(Register::kAx, reg));
    }
    return reg;
}

}  // namespace vantral
