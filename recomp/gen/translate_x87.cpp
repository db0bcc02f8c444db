// The x87 instructions. Most work on the locals of a run; the few that need the whole state of the unit work
// on the RcCpu record.
#include "recomp/gen/translate.h"

namespace vantral {
namespace {

// The instructions that work on the record. %s is the address of the operand.
const MnemonicTable<const char*> recordStatements = {
    {"fnstsw", "W16(%s, FSW);"},
    {"fldcw", "rc_fldcw(c, R16(%s));"},
    {"fnclex", "rc_fnclex(c);"},
    {"fninit", "rc_fninit(c);"},
    {"fnsave", "rc_fnsave(c, %s);"},
    {"frstor", "rc_frstor(c, %s);"},
    {"fnstenv", "rc_fnstenv(c, %s);"},
    {"fldenv", "rc_fldenv(c, %s);"},
    {"fptan",
     "if (rc_fptan_inrange(ST(0))) { ST(0) = rc_fptan(ST(0)); FPUSH(1.0L); c->fcc &= ~0x400u; } "
     "else c->fcc |= 0x400u;"},
};

int StackIndex(const X86Operand& operand) { return RegisterNumber(Register::kSt0, operand.reg); }

std::string MemoryLoadText(const X86Instruction& insn) {
    const int bits = 8 * insn.operands[0].size;
    const bool integer = insn.mnemonic.starts_with("fi");
    if (integer ? bits != 16 && bits != 32 && bits != 64 : bits != 32 && bits != 64 && bits != 80) {
        throw Unsupported("x87 operand size");
    }
    const std::string address = AddressText(insn.operands[0]);
    if (integer) {
        return CText("(fp_t)(int%d_t)R%d(%s)", bits, bits, address);
    }
    return bits == 80 ? CText("RF80(%s)", address) : CText("(fp_t)RF%d(%s)", bits, address);
}

// The last operand, which is ST(1) when none is written.
std::string SourceText(X87Run& stack, const X86Instruction& insn) {
    if (insn.operands[0].IsMemory()) {
        return MemoryLoadText(insn);
    }
    return stack.Name(insn.count > 0 ? StackIndex(insn.LastOperand()) : 1);
}

// A format takes the destination first, and then the other operand.
using X87Translator = void (*)(X87Run& stack, BodyInstruction& insn, const char* format);

void Arithmetic(X87Run& stack, BodyInstruction& insn, const char* format) {
    const bool intoOperand = insn.count == 2 || insn.mnemonic.ends_with('p');
    const int destination = intoOperand ? StackIndex(insn.operands[0]) : 0;
    const std::string source = intoOperand ? stack.Name(0) : SourceText(stack, insn);
    stack.Store(destination, CText(format, stack.Name(destination), source));
}

void ReplaceTop(X87Run& stack, BodyInstruction&, const char* format) {
    stack.Store(0, CText(format, stack.Name(0)));
}

void ChangeSign(X87Run& stack, BodyInstruction& insn, const char*) {
    insn.Emit("FCHS(%s);", stack.NameToWrite(0));
}

// C2 says that the operand was not reduced, and a loop that tests it must not see an earlier instruction's.
void Trigonometric(X87Run& stack, BodyInstruction& insn, const char* format) {
    ReplaceTop(stack, insn, format);
    insn.Emit("c->fcc &= ~0x400u;");
}

template <int kDestination>
void CombineTopTwo(X87Run& stack, BodyInstruction&, const char* format) {
    const std::string destination = stack.Name(kDestination);
    const std::string other = stack.Name(1 - kDestination);
    stack.Store(kDestination, CText(format, destination, other));
}

void Load(X87Run& stack, BodyInstruction& insn, const char*) { stack.Push(SourceText(stack, insn)); }

void LoadConstant(X87Run& stack, BodyInstruction&, const char* constant) { stack.Push(constant); }

void StoreReal(X87Run& stack, BodyInstruction& insn, const char*) {
    const X86Operand& destination = insn.operands[0];
    const std::string value = stack.Name(0);
    if (destination.IsMemory()) {
        if (destination.size != 4 && destination.size != 8 && destination.size != 10) {
            throw Unsupported("fst size");
        }
        const char* cast = destination.size == 4 ? "(float)" : (destination.size == 8 ? "(double)" : "");
        insn.Emit("WF%d(%s, %s%s);", 8 * destination.size, AddressText(destination), cast, value);
    } else if (StackIndex(destination) != 0) {
        stack.Store(StackIndex(destination), value);
    }
}

void StoreInteger(X87Run& stack, BodyInstruction& insn, const char*) {
    const int bits = insn.Size().Bits();
    insn.Emit(insn.Write(CText("(uint%d_t)rc_fist%d(c, %s)", bits, bits, stack.Name(0))));
}

void StoreControlWord(X87Run&, BodyInstruction& insn, const char*) { insn.Emit(insn.Write("c->fcw")); }

void Exchange(X87Run& stack, BodyInstruction& insn, const char*) {
    if (const int other = StackIndex(insn.LastOperand()); other != 0) {
        stack.ExchangeWithTop(other);
    }
}

void Compare(X87Run& stack, BodyInstruction& insn, const char*) {
    const std::string source = SourceText(stack, insn);
    insn.Emit("FCOM(%s, %s);", stack.Name(0), source);
}

void Test(X87Run& stack, BodyInstruction& insn, const char*) { insn.Emit("FCOM(%s, 0.0L);", stack.Name(0)); }

// The runtime answers "empty" from the record's depth, which an open run has not yet brought up to date.
void Examine(X87Run& stack, BodyInstruction& insn, const char*) {
    stack.Flush();
    insn.Emit("rc_fxam(c, %s);", stack.Name(0));
}

struct X87Operation {
    X87Translator translator;
    const char* format = nullptr;
};

const MnemonicTable<X87Operation> x87Operations = {
    {"fadd faddp fiadd", {Arithmetic, "%1$s + %2$s"}},
    {"fsub fsubp fisub", {Arithmetic, "%1$s - %2$s"}},
    {"fsubr fsubrp fisubr", {Arithmetic, "%2$s - %1$s"}},
    {"fmul fmulp fimul", {Arithmetic, "%1$s * %2$s"}},
    {"fdiv fdivp fidiv", {Arithmetic, "%1$s / %2$s"}},
    {"fdivr fdivrp fidivr", {Arithmetic, "%2$s / %1$s"}},
    {"fld fild", {Load}},
    {"fld1", {LoadConstant, "1.0L"}},
    {"fldz", {LoadConstant, "0.0L"}},
    {"fldpi", {LoadConstant, "rc_fldpi()"}},
    {"fldlg2", {LoadConstant, "rc_fldlg2()"}},
    {"fldl2e", {LoadConstant, "rc_fldl2e()"}},
    {"fst fstp", {StoreReal}},
    {"fist fistp", {StoreInteger}},
    {"fnstcw", {StoreControlWord}},
    {"fxch", {Exchange}},
    {"fchs", {ChangeSign}},
    {"fabs", {ReplaceTop, "rc_fabs(%s)"}},
    {"fsqrt", {ReplaceTop, "rc_fsqrt(%s)"}},
    {"f2xm1", {ReplaceTop, "rc_f2xm1(%s)"}},
    {"frndint", {ReplaceTop, "rc_frndint(c, %s)"}},
    {"fsin", {Trigonometric, "rc_fsin(%s)"}},
    {"fcos", {Trigonometric, "rc_fcos(%s)"}},
    {"fpatan", {CombineTopTwo<1>, "rc_fpatan(%s, %s)"}},
    {"fyl2x", {CombineTopTwo<1>, "rc_fyl2x(%s, %s)"}},
    {"fscale", {CombineTopTwo<0>, "rc_fscale(%s, %s)"}},
    {"fprem", {CombineTopTwo<0>, "rc_fprem(c, %s, %s)"}},
    {"fcom fcomp fcompp ficom ficomp", {Compare}},
    {"ftst", {Test}},
    {"fxam", {Examine}},
};

const MnemonicTable<int> x87Pops = {
    {"faddp fsubp fsubrp fmulp fdivp fdivrp fstp fistp fcomp ficomp fpatan fyl2x", 1},
    {"fcompp", 2},
};

void TranslateX87Fast(X87Run& run, BodyInstruction& insn) {
    const X87Operation* operation = x87Operations.Find(insn.mnemonic);
    if (operation == nullptr) {
        throw Unsupported("x87");
    }
    run.AppendTo(insn.output);
    operation->translator(run, insn, operation->format);
    const int* pops = x87Pops.Find(insn.mnemonic);
    for (int pop = 0; pops != nullptr && pop < *pops; ++pop) {
        run.Pop();
    }
}

void TranslateX87Stack(BodyInstruction& insn) {
    const char* statement = recordStatements.At(insn.mnemonic);
    if (insn.count == 0) {
        insn.Emit(statement);
    } else if (insn.operands[0].IsRegister()) {
        insn.Emit(insn.Write("FSW"));
    } else {
        insn.Emit(statement, AddressText(insn.operands[0]));
    }
}

}  // namespace

bool IsPlainX87(std::string_view mnemonic) {
    return mnemonic.starts_with('f') && recordStatements.Find(mnemonic) == nullptr;
}

void TranslateX87(FunctionEmitContext& context, BodyInstruction& insn) {
    if (IsPlainX87(insn.mnemonic)) {
        TranslateX87Fast(context.x87, insn);
    } else {
        TranslateX87Stack(insn);
    }
}

}  // namespace vantral
