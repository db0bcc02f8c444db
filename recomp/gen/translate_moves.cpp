// Moves, addresses and the stack.
#include "recomp/gen/translate.h"

namespace vantral {
namespace {

void WriteNarrowed(BodyInstruction& insn, const std::string& value) {
    insn.Emit(insn.Write(insn.Size().bytes == 2 ? CText("((%s) & 0xffffu)", value) : value));
}

void Move(FunctionEmitContext&, BodyInstruction& insn) { insn.Emit(insn.Write(insn.Read(1))); }

void MoveZeroExtended(FunctionEmitContext&, BodyInstruction& insn) { WriteNarrowed(insn, insn.Read(1)); }

void MoveSignExtended(FunctionEmitContext&, BodyInstruction& insn) {
    const Width source{insn.operands[1].size};
    WriteNarrowed(insn, CText("(uint32_t)(int32_t)(%s)(%s)", source.SignedType(), insn.Read(1)));
}

void LoadAddress(FunctionEmitContext&, BodyInstruction& insn) {
    WriteNarrowed(insn, AddressText(insn.operands[1]));
}

void Exchange(FunctionEmitContext&, BodyInstruction& insn) {
    insn.Emit("t0 = %s; t1 = %s; %s %s", insn.Read(0), insn.Read(1), insn.Write("t1"),
              WriteOperandText(insn.operands[1], "t0"));
}

void SetIf(FunctionEmitContext&, BodyInstruction& insn) {
    insn.Emit(insn.Write(CText("(%s ? 1u : 0u)", FindCondition(insn.mnemonic)->expression)));
}

void Push(FunctionEmitContext&, BodyInstruction& insn) {
    const X86Operand& source = insn.operands[0];
    const Width width = insn.Size();
    if (width.bytes == 2 || source.reg == Register::kEsp || source.base == Register::kEsp) {
        insn.Emit("t0 = %s; esp -= %d; W%d(esp, t0);", insn.Read(0), width.bytes, width.Bits());
    } else {
        insn.Emit("esp -= 4; W32(esp, %s);", insn.Read(0));
    }
}

// The address of a destination in memory is computed after esp has moved, as the processor does.
void Pop(FunctionEmitContext&, BodyInstruction& insn) {
    if (insn.operands[0].IsRegister(Register::kEsp)) {
        insn.Emit("esp = R32(esp);");
        return;
    }
    const char* temp = insn.operands[0].IsMemory() ? "t1" : "t0";
    insn.Emit("%s = R%d(esp); esp += %d; %s", temp, insn.Size().Bits(), insn.Size().bytes, insn.Write(temp));
}

// The AC and ID bits are kept because toggling them is how a program tells processors apart.
void PushFlags(FunctionEmitContext&, BodyInstruction& insn) {
    const Width width{insn.mnemonic == "pushfd" ? 4 : 2};
    insn.Emit(
        "esp -= %d; W%d(esp, (of << 11) | (c->df << 10) | (sf << 7) | (zf << 6) | (af << 4) | "
        "(pf << 2) | 2u | cf | 0x200u | (c->pad & 0x240000u));",
        width.bytes, width.Bits());
}

void PopFlags(FunctionEmitContext&, BodyInstruction& insn) {
    const Width width{insn.mnemonic == "popfd" ? 4 : 2};
    insn.Emit(
        "t0 = R%d(esp); esp += %d; of = (t0 >> 11) & 1; c->df = (t0 >> 10) & 1; sf = (t0 >> 7) & 1; "
        "zf = (t0 >> 6) & 1; af = (t0 >> 4) & 1; pf = (t0 >> 2) & 1; cf = t0 & 1;%s",
        width.Bits(), width.bytes, width.bytes == 4 ? " c->pad = t0 & 0x240000u;" : "");
}

}  // namespace

const MnemonicTable<Translator> moveTranslators = {
    {"mov", Move},
    {"movzx", MoveZeroExtended},
    {"movsx", MoveSignExtended},
    {"lea", LoadAddress},
    {"xchg", Exchange},
    {"seto setno setb setae sete setne setbe seta sets setns setp setnp setl setge setle setg", SetIf},
    {"push", Push},
    {"pop", Pop},
    {"pushfd pushf", PushFlags},
    {"popfd popf", PopFlags},
};

}  // namespace vantral
