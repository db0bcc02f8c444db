// Shifts and rotations. A count of 0 changes neither the operand nor the flags.
#include "recomp/gen/translate.h"

namespace vantral {
namespace {

std::string CountText(const X86Instruction& insn) {
    const X86Operand& count = insn.LastOperand();
    return count.IsImmediate() ? CText("%du", count.ShiftCount())
                               : CText("(%s & 31u)", ReadOperandText(count));
}

std::string ShiftedText(const BodyInstruction& insn, const std::string& value, const std::string& count) {
    const Width width = insn.Size();
    if (insn.mnemonic == "shr") {
        return CText("(%s >> %s)", value, count);
    }
    if (insn.mnemonic == "sar") {
        return CText("((uint32_t)((int32_t)(%s)%s >> %s) & %s)", width.SignedType(), value, count,
                     width.Mask());
    }
    return CText("((%s << %s) & %s)", value, count, width.Mask());
}

FlagValues ShiftFlags(const BodyInstruction& insn) {
    const Width width = insn.Size();
    if (insn.mnemonic == "shr") {
        return ResultFlags(width, "((t0 >> (t1 - 1)) & 1)", "0", CText("((t0 >> %d) & 1)", width.TopBit()));
    }
    if (insn.mnemonic == "sar") {
        return ResultFlags(
            width, CText("(((uint32_t)((int32_t)(%s)t0 >> (t1 - 1))) & 1)", width.SignedType()), "0", "0");
    }
    const std::string carry = CText("(((uint64_t)t0 << t1) >> %d) & 1", width.Bits());
    return ResultFlags(width, carry, "0", CText("(((t2 >> %d) & 1) ^ (%s))", width.TopBit(), carry));
}

std::string CarryThenOthersText(const BodyInstruction& insn, const FlagValues& flags) {
    return FlagAssignText(insn.liveAfter & kCf, flags) + " " + FlagAssignText(insn.liveAfter & ~kCf, flags);
}

void Shift(FunctionEmitContext&, BodyInstruction& insn) {
    const X86Operand& count = insn.operands[1];
    if (count.IsImmediate() && count.ShiftCount() == 0) {
        return;
    }
    if (count.IsImmediate() && insn.liveAfter == 0) {
        insn.Emit(insn.Write(ShiftedText(insn, insn.Read(0), std::to_string(count.ShiftCount()))));
        return;
    }
    const std::string shift = CText("t2 = %s; %s %s", ShiftedText(insn, "t0", "t1"),
                                    CarryThenOthersText(insn, ShiftFlags(insn)), insn.Write("t2"));
    insn.Emit("t0 = %s; t1 = %s; %s", insn.Read(0), CountText(insn),
              count.IsImmediate() ? shift : CText("if (t1) { %s }", shift));
}

void Rotate(FunctionEmitContext&, BodyInstruction& insn) {
    const bool left = insn.mnemonic == "rol";
    const Width width = insn.Size();
    const int top = width.TopBit();
    const FlagValues flags = left ? FlagValues{.cf = "(t2 & 1)", .of = CText("(((t2 >> %d) ^ t2) & 1)", top)}
                                  : FlagValues{.cf = CText("((t2 >> %d) & 1)", top),
                                               .of = CText("(((t2 >> %d) ^ (t2 >> %d)) & 1)", top, top - 1)};
    const std::string rotated = CText("((t1 ? ((t0 %s t1) | (t0 %s (%d - t1))) : t0) & %s)",
                                      left ? "<<" : ">>", left ? ">>" : "<<", width.Bits(), width.Mask());
    insn.Emit("t0 = %s; t1 = %s %% %d; t2 = %s; if (%s) { %s } %s", insn.Read(0), CountText(insn),
              width.Bits(), rotated, CountText(insn), insn.Flags(flags), insn.Write("t2"));
}

// Only the form with which the C library divides 64-bit numbers.
void RotateThroughCarry(FunctionEmitContext&, BodyInstruction& insn) {
    const X86Operand& count = insn.operands[1];
    if (insn.Size().bytes != 4 || !count.IsImmediate() || count.immediate != 1) {
        throw Unsupported("rcr form");
    }
    insn.Emit("t0 = %s; t2 = (t0 >> 1) | (cf << 31); %s cf = t0 & 1; %s", insn.Read(0),
              insn.Flags({.of = "(((t2 >> 31) ^ (t2 >> 30)) & 1)"}), insn.Write("t2"));
}

void ShiftLeftDouble(FunctionEmitContext&, BodyInstruction& insn) {
    if (insn.Size().bytes != 4) {
        throw Unsupported("shld size");
    }
    FlagValues flags = ResultFlags(insn.Size(), "((t0 >> (32 - q0)) & 1)", "0", "(((t2 ^ t0) >> 31) & 1)");
    flags.sf = "(t2 >> 31)";
    insn.Emit("t0 = %s; t1 = %s; q0 = %s; if (q0) { t2 = (t0 << q0) | (t1 >> (32 - q0)); %s %s }",
              insn.Read(0), insn.Read(1), CountText(insn), CarryThenOthersText(insn, flags),
              insn.Write("t2"));
}

}  // namespace

const MnemonicTable<Translator> shiftTranslators = {
    {"shl sal shr sar", Shift},
    {"rol ror", Rotate},
    {"rcr", RotateThroughCarry},
    {"shld", ShiftLeftDouble},
};

}  // namespace vantral
