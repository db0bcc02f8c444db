// The string instructions. Forward block moves and fills go to the runtime; other repeats become loops.
#include "recomp/gen/translate.h"

namespace vantral {
namespace {

struct Element {
    explicit Element(const X86Instruction& insn)
        : width{insn.mnemonic.ends_with('b') ? 1 : (insn.mnemonic.ends_with('w') ? 2 : 4)},
          accumulator(width.bytes == 1 ? Register::kAl
                                       : (width.bytes == 2 ? Register::kAx : Register::kEax)) {}

    std::string At(const char* pointer) const { return CText("R%d(%s)", width.Bits(), pointer); }
    std::string Advance(const char* pointer) const {
        return CText("%s += (c->df ? -%du : %du);", pointer, width.bytes, width.bytes);
    }

    Width width;
    Register accumulator;
};

// `block` does the whole of a forward repeat at once, where the runtime has a slot for it.
void EmitTransfer(BodyInstruction& insn, const std::string& step, const std::string& block = "") {
    const std::string loop = CText("while (ecx) { %s ecx--; }", step);
    if (insn.rep == RepPrefix::kNone) {
        insn.Emit(step + " ");
    } else if (block.empty() || Element(insn).width.bytes == 2) {
        insn.Emit(loop);
    } else {
        insn.Emit("if (ecx) { if (!c->df) { %s ecx = 0; } else { %s } }", block, loop);
    }
}

void EmitComparison(BodyInstruction& insn, const std::string& left, const std::string& advance) {
    const Element element(insn);
    const int top = element.width.TopBit();
    const std::string step = CText(
        "t0 = %s; t1 = %s; t2 = (t0 - t1) & %s; %s cf = (t0 < t1); of = (((t0 ^ t1) & (t0 ^ t2)) >> %d) & 1; "
        "zf = (t2 == 0); sf = (t2 >> %d) & 1; pf = rc_parity(t2); af = ((t0 ^ t1 ^ t2) >> 4) & 1;",
        left, element.At("edi"), element.width.Mask(), advance, top, top);
    if (insn.rep == RepPrefix::kNone) {
        insn.Emit(step);
    } else {
        insn.Emit("while (ecx) { %s ecx--; if (%s) break; }", step,
                  insn.rep == RepPrefix::kRepe ? "!zf" : "zf");
    }
}

void MoveString(FunctionEmitContext&, BodyInstruction& insn) {
    const Element element(insn);
    EmitTransfer(insn,
                 CText("W%d(edi, %s); %s %s", element.width.Bits(), element.At("esi"), element.Advance("esi"),
                       element.Advance("edi")),
                 CText("rc_movs%d(c, &esi, &edi, ecx);", element.width.bytes));
}

void StoreString(FunctionEmitContext&, BodyInstruction& insn) {
    const Element element(insn);
    const std::string value = RegReadText(element.accumulator);
    EmitTransfer(insn, CText("W%d(edi, %s); %s", element.width.Bits(), value, element.Advance("edi")),
                 CText("rc_stos%d(&edi, %s, ecx);", element.width.bytes, value));
}

void LoadString(FunctionEmitContext&, BodyInstruction& insn) {
    const Element element(insn);
    EmitTransfer(insn, RegWriteText(element.accumulator, element.At("esi")) + " " + element.Advance("esi"));
}

void ScanString(FunctionEmitContext&, BodyInstruction& insn) {
    const Element element(insn);
    EmitComparison(insn, RegReadText(element.accumulator), element.Advance("edi"));
}

void CompareStrings(FunctionEmitContext&, BodyInstruction& insn) {
    const Element element(insn);
    EmitComparison(insn, element.At("esi"), element.Advance("esi") + " " + element.Advance("edi"));
}

}  // namespace

const MnemonicTable<Translator> stringTranslators = {
    {"movsb movsw movsd", MoveString},     {"stosb stosw stosd", StoreString},
    {"lodsb lodsw lodsd", LoadString},     {"scasb scasw scasd", ScanString},
    {"cmpsb cmpsw cmpsd", CompareStrings},
};

}  // namespace vantral
