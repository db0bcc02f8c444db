// The opcode map: which bytes mean which instruction, and how its operands are encoded.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace vantral {

// One operand, in the notation of the processor manuals' opcode maps. The small letter is the size: b 8 bits,
// w 16, d 32, v 32 or, after the operand-size prefix, 16.
// clang-format off
enum class OperandForm : uint8_t {
    kNoOperand,

    // These need a ModRM byte.
    kEb, kEw, kEd, kEv,                               // register or memory
    kEvw,                                             // a v register or a word of memory
    kGb, kGv, kSw,                                    // the reg field: a general or a segment register
    kMv, kM16, kM32, kM48, kM64, kM80, kM224, kM864,  // memory only

    kZb, kZv, kSti,                                   // a register in the opcode's low bits
    kZs,                                              // a segment register in the opcode's middle bits
    kAl, kAx, kEax, kCl, kSt0, kOne,                  // implied
    kOb, kOv,                                         // memory at an absolute address
    kIb, kIw, kIv,                                    // immediates, zero-extended
    kSb, kSv, kSbv,                                   // sign-extended; kSbv is a byte that stands for a v
    kJb, kJd,                                         // relative branch targets
    kSkip1, kSkip3, kSkip6,                           // bytes that nothing needs
};
// clang-format on

// What chooses among a row's mnemonics.
enum class MnemonicChoice : uint8_t { kOnly, kByReg, kByLowBits, kByMiddleBits, kBySize };

enum class PrefixRule : uint8_t { kPlain, kRepeatable, kNo16Bit };

struct Encoding {
    uint16_t opcode;   // two bytes for 0F xx and for the x87's register forms
    uint8_t freeBits;  // bits of the opcode that may have any value
    MnemonicChoice choice;
    std::array<std::string_view, 16> mnemonics;  // an empty one is not this row's
    std::array<OperandForm, 3> operands = {};
    PrefixRule prefixes = PrefixRule::kPlain;
};

// The rows that can match an opcode whose last byte is this one.
std::span<const Encoding* const> EncodingsEndingIn(uint8_t byte);

}  // namespace vantral
