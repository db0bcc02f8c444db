#include "recomp/x86/encodings.h"

#include <vector>

namespace vantral {
namespace {

using enum OperandForm;
using enum MnemonicChoice;
using enum PrefixRule;
using Mnemonics = decltype(Encoding::mnemonics);

// clang-format off
constexpr Mnemonics kArithmetic = {"add", "or", "adc", "sbb", "and", "sub", "xor", "cmp"};
constexpr Mnemonics kShifts = {"rol", "ror", "rcl", "rcr", "shl", "shr", "sal", "sar"};
constexpr Mnemonics kUnary = {"", "", "not", "neg", "mul", "imul", "div", "idiv"};
constexpr Mnemonics kJumps = {"jo", "jno", "jb", "jae", "je", "jne", "jbe", "ja",
                              "js", "jns", "jp", "jnp", "jl", "jge", "jle", "jg"};
constexpr Mnemonics kSets = {"seto", "setno", "setb", "setae", "sete", "setne", "setbe", "seta",
                             "sets", "setns", "setp", "setnp", "setl", "setge", "setle", "setg"};
constexpr Mnemonics kX87Real = {"fadd", "fmul", "fcom", "fcomp", "fsub", "fsubr", "fdiv", "fdivr"};
constexpr Mnemonics kX87Integer = {"fiadd", "fimul", "ficom", "ficomp", "fisub", "fisubr", "fidiv", "fidivr"};

constexpr Encoding encodingTable[] = {
    {0x00, 0x38, kByMiddleBits, kArithmetic, {kEb, kGb}},
    {0x01, 0x38, kByMiddleBits, kArithmetic, {kEv, kGv}},
    {0x02, 0x38, kByMiddleBits, kArithmetic, {kGb, kEb}},
    {0x03, 0x38, kByMiddleBits, kArithmetic, {kGv, kEv}},
    {0x04, 0x38, kByMiddleBits, kArithmetic, {kAl, kSb}},
    {0x05, 0x38, kByMiddleBits, kArithmetic, {kEax, kSv}},
    {0x06, 0x18, kOnly,         {"push"}, {kZs}},
    {0x07, 0x18, kByMiddleBits, {"pop", "", "pop", "pop"}, {kZs}},
    {0x27, 0x18, kByMiddleBits, {"", "", "", "", "daa", "das", "aaa", "aas"}},
    {0x40, 0x1F, kByMiddleBits, {"inc", "dec", "push", "pop"}, {kZv}},
    {0x60, 0,    kBySize,       {"pushal", "pushaw"}},
    {0x61, 0,    kBySize,       {"popal", "popaw"}},
    {0x68, 0,    kOnly,         {"push"}, {kSv}},
    {0x69, 0,    kOnly,         {"imul"}, {kGv, kEv, kSv}},
    {0x6A, 0,    kOnly,         {"push"}, {kSbv}},
    {0x6B, 0,    kOnly,         {"imul"}, {kGv, kEv, kSbv}},
    {0x70, 0x0F, kByLowBits,    kJumps, {kJb}},
    {0x80, 0,    kByReg,        kArithmetic, {kEb, kSb}},
    {0x81, 0,    kByReg,        kArithmetic, {kEv, kSv}},
    {0x83, 0,    kByReg,        kArithmetic, {kEv, kSbv}},
    {0x84, 0,    kOnly,         {"test"}, {kEb, kGb}},
    {0x85, 0,    kOnly,         {"test"}, {kEv, kGv}},
    {0x86, 0,    kOnly,         {"xchg"}, {kEb, kGb}},
    {0x87, 0,    kOnly,         {"xchg"}, {kEv, kGv}},
    {0x88, 0,    kOnly,         {"mov"}, {kEb, kGb}},
    {0x89, 0,    kOnly,         {"mov"}, {kEv, kGv}},
    {0x8A, 0,    kOnly,         {"mov"}, {kGb, kEb}},
    {0x8B, 0,    kOnly,         {"mov"}, {kGv, kEv}},
    {0x8C, 0,    kByReg,        {"mov", "mov", "mov", "mov", "mov", "mov"}, {kEvw, kSw}},
    {0x8D, 0,    kOnly,         {"lea"}, {kGv, kMv}},
    {0x8E, 0,    kByReg,        {"mov", "", "mov", "mov", "mov", "mov"}, {kSw, kEvw}},
    {0x8F, 0,    kByReg,        {"pop"}, {kEv}},
    {0x90, 0,    kOnly,         {"nop"}},
    {0x90, 0x07, kOnly,         {"xchg"}, {kZv, kEax}},
    {0x98, 0,    kBySize,       {"cwde", "cbw"}},
    {0x99, 0,    kBySize,       {"cdq", "cwd"}},
    {0x9A, 0,    kOnly,         {"lcall"}, {kSkip6}},
    {0x9B, 0,    kOnly,         {"wait"}},
    {0x9C, 0,    kBySize,       {"pushfd", "pushf"}},
    {0x9D, 0,    kBySize,       {"popfd", "popf"}},
    {0x9E, 0x01, kByLowBits,    {"sahf", "lahf"}},
    {0xA0, 0,    kOnly,         {"mov"}, {kAl, kOb}},
    {0xA1, 0,    kOnly,         {"mov"}, {kEax, kOv}},
    {0xA2, 0,    kOnly,         {"mov"}, {kOb, kAl}},
    {0xA3, 0,    kOnly,         {"mov"}, {kOv, kEax}},
    {0xA4, 0,    kOnly,         {"movsb"}, {}, kRepeatable},
    {0xA5, 0,    kBySize,       {"movsd", "movsw"}, {}, kRepeatable},
    {0xA6, 0,    kOnly,         {"cmpsb"}, {}, kRepeatable},
    {0xA7, 0,    kBySize,       {"cmpsd", "cmpsw"}, {}, kRepeatable},
    {0xA8, 0,    kOnly,         {"test"}, {kAl, kIb}},
    {0xA9, 0,    kOnly,         {"test"}, {kEax, kSv}},
    {0xAA, 0,    kOnly,         {"stosb"}, {}, kRepeatable},
    {0xAB, 0,    kBySize,       {"stosd", "stosw"}, {}, kRepeatable},
    {0xAC, 0,    kOnly,         {"lodsb"}, {}, kRepeatable},
    {0xAD, 0,    kBySize,       {"lodsd", "lodsw"}, {}, kRepeatable},
    {0xAE, 0,    kOnly,         {"scasb"}, {}, kRepeatable},
    {0xAF, 0,    kBySize,       {"scasd", "scasw"}, {}, kRepeatable},
    {0xB0, 0x07, kOnly,         {"mov"}, {kZb, kIb}},
    {0xB8, 0x07, kOnly,         {"mov"}, {kZv, kIv}},
    {0xC0, 0,    kByReg,        kShifts, {kEb, kIb}},
    {0xC1, 0,    kByReg,        kShifts, {kEv, kIb}},
    {0xC2, 0,    kOnly,         {"ret"}, {kIw}},
    {0xC3, 0,    kOnly,         {"ret"}},
    {0xC4, 0x01, kByLowBits,    {"les", "lds"}, {kGv, kM48}},
    {0xC6, 0,    kByReg,        {"mov"}, {kEb, kIb}},
    {0xC7, 0,    kByReg,        {"mov"}, {kEv, kIv}},
    {0xC8, 0,    kOnly,         {"enter"}, {kSkip3}},
    {0xC8, 0x07, kByLowBits,    {"", "leave", "", "retf", "int3", "", "into", "iretd"}},
    {0xCA, 0,    kOnly,         {"retf"}, {kIw}},
    {0xCD, 0,    kOnly,         {"int"}, {kIb}},
    {0xD0, 0,    kByReg,        kShifts, {kEb, kOne}},
    {0xD1, 0,    kByReg,        kShifts, {kEv, kOne}},
    {0xD2, 0,    kByReg,        kShifts, {kEb, kCl}},
    {0xD3, 0,    kByReg,        kShifts, {kEv, kCl}},
    {0xD4, 0x01, kByLowBits,    {"aam", "aad"}, {kSkip1}},
    {0xD7, 0,    kOnly,         {"xlatb"}},
    {0xE0, 0x03, kByLowBits,    {"loopne", "loope", "loop", "jecxz"}, {kJb}, kNo16Bit},
    {0xE4, 0x03, kByLowBits,    {"in", "in", "out", "out"}, {kSkip1}},
    {0xE8, 0x01, kByLowBits,    {"call", "jmp"}, {kJd}, kNo16Bit},
    {0xEA, 0,    kOnly,         {"ljmp"}, {kSkip6}},
    {0xEB, 0,    kOnly,         {"jmp"}, {kJb}},
    {0xEC, 0x03, kByLowBits,    {"in", "in", "out", "out"}},
    {0xF4, 0x01, kByLowBits,    {"hlt", "cmc"}},
    {0xF6, 0,    kByReg,        {"test", "test"}, {kEb, kIb}},
    {0xF6, 0,    kByReg,        kUnary, {kEb}},
    {0xF7, 0,    kByReg,        {"test", "test"}, {kEv, kSv}},
    {0xF7, 0,    kByReg,        kUnary, {kEv}},
    {0xF8, 0x07, kByLowBits,    {"clc", "stc", "cli", "sti", "cld", "std"}},
    {0xFE, 0,    kByReg,        {"inc", "dec"}, {kEb}},
    {0xFF, 0,    kByReg,        {"inc", "dec", "", "", "", "", "push"}, {kEv}},
    {0xFF, 0,    kByReg,        {"", "", "call", "", "jmp"}, {kEd}},

    {0x0F0B, 0,    kOnly,         {"ud2"}},
    {0x0F31, 0,    kOnly,         {"rdtsc"}},
    {0x0F80, 0x0F, kByLowBits,    kJumps, {kJd}, kNo16Bit},
    {0x0F90, 0x0F, kByLowBits,    kSets, {kEb}},
    {0x0FA2, 0,    kOnly,         {"cpuid"}},
    {0x0FA4, 0,    kOnly,         {"shld"}, {kEv, kGv, kIb}},
    {0x0FA5, 0,    kOnly,         {"shld"}, {kEv, kGv, kCl}},
    {0x0FAC, 0,    kOnly,         {"shrd"}, {kEv, kGv, kIb}},
    {0x0FAD, 0,    kOnly,         {"shrd"}, {kEv, kGv, kCl}},
    {0x0FAF, 0,    kOnly,         {"imul"}, {kGv, kEv}},
    {0x0FB6, 0,    kOnly,         {"movzx"}, {kGv, kEb}},
    {0x0FB7, 0,    kOnly,         {"movzx"}, {kGv, kEw}},
    {0x0FBE, 0,    kOnly,         {"movsx"}, {kGv, kEb}},
    {0x0FBF, 0,    kOnly,         {"movsx"}, {kGv, kEw}},

    {0xD8, 0, kByReg, kX87Real, {kM32}},
    {0xD9, 0, kByReg, {"fld", "", "fst", "fstp"}, {kM32}},
    {0xD9, 0, kByReg, {"", "", "", "", "fldenv", "", "fnstenv"}, {kM224}},
    {0xD9, 0, kByReg, {"", "", "", "", "", "fldcw", "", "fnstcw"}, {kM16}},
    {0xDA, 0, kByReg, kX87Integer, {kM32}},
    {0xDB, 0, kByReg, {"fild", "fisttp", "fist", "fistp"}, {kM32}},
    {0xDB, 0, kByReg, {"", "", "", "", "", "fld", "", "fstp"}, {kM80}},
    {0xDC, 0, kByReg, kX87Real, {kM64}},
    {0xDD, 0, kByReg, {"fld", "fisttp", "fst", "fstp"}, {kM64}},
    {0xDD, 0, kByReg, {"", "", "", "", "frstor", "", "fnsave"}, {kM864}},
    {0xDD, 0, kByReg, {"", "", "", "", "", "", "", "fnstsw"}, {kM16}},
    {0xDE, 0, kByReg, kX87Integer, {kM16}},
    {0xDF, 0, kByReg, {"fild", "fisttp", "fist", "fistp"}, {kM16}},
    {0xDF, 0, kByReg, {"", "", "", "", "fbld", "", "fbstp"}, {kM80}},
    {0xDF, 0, kByReg, {"", "", "", "", "", "fild", "", "fistp"}, {kM64}},

    {0xD8C0, 0x3F, kByMiddleBits, kX87Real, {kSti}},
    {0xD9C0, 0x07, kOnly,         {"fld"}, {kSti}},
    {0xD9C8, 0x07, kOnly,         {"fxch"}, {kSt0, kSti}},
    {0xD9D0, 0,    kOnly,         {"fnop"}},
    {0xD9E0, 0x07, kByLowBits,    {"fchs", "fabs", "", "", "ftst", "fxam"}},
    {0xD9E8, 0x07, kByLowBits,    {"fld1", "fldl2t", "fldl2e", "fldpi", "fldlg2", "fldln2", "fldz"}},
    {0xD9F0, 0x0F, kByLowBits,    {"f2xm1", "fyl2x", "fptan", "fpatan", "fxtract", "fprem1", "fdecstp", "fincstp",
                                   "fprem", "fyl2xp1", "fsqrt", "fsincos", "frndint", "fscale", "fsin", "fcos"}},
    {0xDAE9, 0,    kOnly,         {"fucompp"}},
    {0xDBE2, 0x01, kByLowBits,    {"fnclex", "fninit"}},
    {0xDCC0, 0x3F, kByMiddleBits, {"fadd", "fmul", "", "", "fsubr", "fsub", "fdivr", "fdiv"}, {kSti, kSt0}},
    {0xDDC0, 0x3F, kByMiddleBits, {"ffree", "", "fst", "fstp", "fucom", "fucomp"}, {kSti}},
    {0xDEC0, 0x3F, kByMiddleBits, {"faddp", "fmulp", "", "", "fsubrp", "fsubp", "fdivrp", "fdivp"}, {kSti}},
    {0xDED9, 0,    kOnly,         {"fcompp"}},
    {0xDFE0, 0,    kOnly,         {"fnstsw"}, {kAx}},
};
// clang-format on

using EncodingIndex = std::array<std::vector<const Encoding*>, 256>;

EncodingIndex BuildIndex() {
    EncodingIndex index;
    for (size_t byte = 0; byte < index.size(); ++byte) {
        for (const Encoding& row : encodingTable) {
            if ((byte & ~size_t{row.freeBits}) == (row.opcode & 0xFFU)) {
                index[byte].push_back(&row);
            }
        }
    }
    return index;
}

}  // namespace

std::span<const Encoding* const> EncodingsEndingIn(uint8_t byte) {
    static const EncodingIndex index = BuildIndex();
    return index[byte];
}

}  // namespace vantral
