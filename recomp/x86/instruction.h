// A decoded 32-bit x86 instruction.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace vantral {

// Within each family the order is that of the processor's own register numbers.
// clang-format off
enum class Register : uint8_t {
    kNone,
    kEax, kEcx, kEdx, kEbx, kEsp, kEbp, kEsi, kEdi,
    kAx, kCx, kDx, kBx, kSp, kBp, kSi, kDi,
    kAl, kCl, kDl, kBl, kAh, kCh, kDh, kBh,
    kSt0, kSt1, kSt2, kSt3, kSt4, kSt5, kSt6, kSt7,
    kEs, kCs, kSs, kDs, kFs, kGs,
};
// clang-format on

constexpr int kGeneralRegisterCount = 8;

constexpr Register NthRegister(Register first, int number) {
    return static_cast<Register>(static_cast<int>(first) + number);
}

constexpr int RegisterNumber(Register first, Register reg) {
    return static_cast<int>(reg) - static_cast<int>(first);
}

const char* RegisterName(Register reg);

// The 32-bit register that `reg` is, or is a part of; kNone for an x87 or segment register.
Register FullRegister(Register reg);

enum class OperandKind : uint8_t { kNone, kRegister, kImmediate, kMemory };

struct X86Operand {
    OperandKind kind = OperandKind::kNone;
    uint8_t size = 0;  // in bytes
    Register reg = Register::kNone;
    Register base = Register::kNone;
    Register index = Register::kNone;
    Register segment = Register::kNone;
    uint8_t scale = 1;
    int32_t displacement = 0;
    int64_t immediate = 0;  // of a branch, its absolute target

    bool IsRegister() const { return kind == OperandKind::kRegister; }
    bool IsRegister(Register which) const { return IsRegister() && reg == which; }
    bool IsImmediate() const { return kind == OperandKind::kImmediate; }
    bool IsMemory() const { return kind == OperandKind::kMemory; }
    bool IsFixedAddress() const { return IsMemory() && base == Register::kNone && index == Register::kNone; }

    uint32_t Address() const { return static_cast<uint32_t>(displacement); }
    uint32_t Value() const {
        return static_cast<uint32_t>(immediate) & (size >= 4 ? ~0U : (1U << (8 * size)) - 1);
    }
    uint32_t ShiftCount() const { return Value() % 32; }
};

enum class RepPrefix : uint8_t { kNone = 0, kRepne = 0xF2, kRepe = 0xF3 };

struct X86Instruction {
    uint32_t address = 0;
    uint8_t length = 0;
    RepPrefix rep = RepPrefix::kNone;
    uint8_t count = 0;
    std::string_view mnemonic;
    std::array<X86Operand, 3> operands;  // destination first

    uint32_t End() const { return address + length; }
    std::span<const X86Operand> Operands() const { return std::span(operands).first(count); }
    const X86Operand& LastOperand() const { return operands[count > 0 ? count - 1 : 0]; }
};

// Knows what a 1998 compiler emits for a Pentium and refuses the rest, by which the analysis tells data from
// code.
std::optional<X86Instruction> DecodeInstruction(std::span<const uint8_t> bytes, uint32_t address);

}  // namespace vantral
