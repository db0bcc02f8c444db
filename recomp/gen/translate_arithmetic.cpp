// Integer arithmetic and logic. Where no flag is live, the common instructions take a shorter form.
#include "recomp/gen/translate.h"

namespace vantral {
namespace {

struct BinaryOperation {
    char sign;
    bool writesResult = true;
    bool carryIn = false;

    bool IsLogic() const { return sign != '+' && sign != '-'; }
};

const MnemonicTable<BinaryOperation> binaryOperations = {
    {"add", {'+'}},         {"adc", {'+', true, true}},
    {"sub", {'-'}},         {"sbb", {'-', true, true}},
    {"cmp", {'-', false}},  {"and", {'&'}},
    {"test", {'&', false}}, {"or", {'|'}},
    {"xor", {'^'}},
};

std::string Wrapped(const std::string& sum, Width width) {
    return width.bytes == 4 ? sum : CText("(%s & %s)", sum, width.Mask());
}

bool ClearsRegister(const X86Instruction& insn) {
    return insn.mnemonic == "xor" && insn.operands[0].IsRegister() &&
           insn.operands[1].IsRegister(insn.operands[0].reg);
}

std::string ResultText(const BodyInstruction& insn, const BinaryOperation& operation) {
    return CText("(%s %c %s)", insn.Read(0), operation.sign, insn.Read(1));
}

std::string LogicWithFlagsText(const BodyInstruction& insn, const BinaryOperation& operation) {
    return CText("t2 = %s; %s", ClearsRegister(insn) ? "0" : ResultText(insn, operation),
                 insn.Flags(ResultFlags(insn.Size(), "0", "0", "0")));
}

std::string SumWithFlagsText(const BodyInstruction& insn, const BinaryOperation& operation) {
    const std::string flags =
        insn.Flags(ArithmeticFlags(insn.Size(), operation.sign == '+', operation.carryIn));
    return CText("t0 = %s; t1 = %s; t2 = (t0 %c t1%s) & %s; %s", insn.Read(0), insn.Read(1), operation.sign,
                 operation.carryIn ? CText(" %c cf", operation.sign) : "", insn.Size().Mask(),
                 operation.carryIn ? CText("{ uint32_t t3c = cf; %s }", flags) : flags);
}

void Binary(FunctionEmitContext& context, BodyInstruction& insn) {
    const BinaryOperation& operation = binaryOperations.At(insn.mnemonic);
    const bool readsMemory = insn.operands[0].IsMemory() || insn.operands[1].IsMemory();
    if (insn.fused) {
        context.pendingCompare = PendingCompare{operation.IsLogic(), insn.Size(), insn.Read(0), insn.Read(1)};
    } else if (insn.liveAfter != 0 || operation.carryIn || (!operation.writesResult && readsMemory)) {
        const std::string text =
            operation.IsLogic() ? LogicWithFlagsText(insn, operation) : SumWithFlagsText(insn, operation);
        insn.Emit(operation.writesResult ? text + " " + insn.Write("t2") : text);
    } else if (ClearsRegister(insn)) {
        insn.Emit(insn.Write("0u"));
    } else if (operation.writesResult) {
        const std::string result = ResultText(insn, operation);
        insn.Emit(insn.Write(operation.IsLogic() ? result : Wrapped(result, insn.Size())));
    }
}

void Step(FunctionEmitContext&, BodyInstruction& insn) {
    const bool up = insn.mnemonic == "inc";
    const char sign = up ? '+' : '-';
    const Width width = insn.Size();
    if ((insn.liveAfter & ~kCf) == 0) {
        insn.Emit(insn.Write(Wrapped(CText("(%s %c 1u)", insn.Read(0), sign), width)));
        return;
    }
    const FlagValues flags = ResultFlags(width, "", "(((t0 ^ 1u ^ t2) >> 4) & 1)",
                                         CText("(%s == 0x%xu)", up ? "t2" : "t0", width.SignBit()));
    insn.Emit("t0 = %s; t2 = (t0 %c 1u) & %s; %s %s", insn.Read(0), sign, width.Mask(), insn.Flags(flags),
              insn.Write("t2"));
}

void Not(FunctionEmitContext&, BodyInstruction& insn) {
    insn.Emit(insn.Write(CText("(~%s & %s)", insn.Read(0), insn.Size().Mask())));
}

void Negate(FunctionEmitContext&, BodyInstruction& insn) {
    const Width width = insn.Size();
    const FlagValues flags =
        ResultFlags(width, "(t0 != 0)", "(((t0 ^ t2) >> 4) & 1)", CText("(t0 == 0x%xu)", width.SignBit()));
    insn.Emit("t0 = %s; t2 = (0u - t0) & %s; %s %s", insn.Read(0), width.Mask(), insn.Flags(flags),
              insn.Write("t2"));
}

std::string ProductFlagsText(const BodyInstruction& insn, const char* low, const char* sign,
                             const char* overflow) {
    return insn.Flags({overflow, CText("rc_parity(%s)", low), "0", "0", sign, overflow});
}

// The one-operand forms, which multiply the accumulator and give a product of twice its width.
struct WideningProduct {
    const char* ofBytes;
    const char* bytesOverflow;
    const char* ofDwords;
    const char* dwordsOverflow;
    const char* refusal;
};

constexpr WideningProduct kUnsignedProduct = {
    "((eax & 0xffu) * %s)", "((t0 >> 8) != 0)", "(uint64_t)eax * (uint64_t)%s", "(edx != 0)", "mul size",
};
constexpr WideningProduct kSignedProduct = {
    "(uint32_t)((int32_t)(int8_t)eax * (int32_t)(int8_t)%s)",
    "((int32_t)(int16_t)t0 != (int32_t)(int8_t)t0)",
    "(uint64_t)((int64_t)(int32_t)eax * (int64_t)(int32_t)%s)",
    "((int64_t)q0 != (int64_t)(int32_t)eax)",
    "imul size",
};

void MultiplyAccumulator(BodyInstruction& insn, const WideningProduct& product) {
    if (insn.Size().bytes == 1) {
        insn.Emit("t0 = %s & 0xffffu; %s %s", CText(product.ofBytes, insn.Read(0)),
                  RegWriteText(Register::kAx, "t0"),
                  ProductFlagsText(insn, "t0", "((t0 >> 7) & 1)", product.bytesOverflow));
    } else if (insn.Size().bytes == 4) {
        insn.Emit("q0 = %s; eax = (uint32_t)q0; edx = (uint32_t)(q0 >> 32); %s",
                  CText(product.ofDwords, insn.Read(0)),
                  ProductFlagsText(insn, "eax", "((eax >> 31) & 1)", product.dwordsOverflow));
    } else {
        throw Unsupported(product.refusal);
    }
}

void Multiply(FunctionEmitContext&, BodyInstruction& insn) {
    if (insn.count == 1) {
        MultiplyAccumulator(insn, insn.mnemonic == "imul" ? kSignedProduct : kUnsignedProduct);
        return;
    }
    if (insn.Size().bytes != 4) {
        throw Unsupported("imul16");
    }
    insn.Emit("q0 = (uint64_t)((int64_t)(int32_t)%s * (int64_t)(int32_t)%s); t2 = (uint32_t)q0; %s %s",
              insn.Read(insn.count - 2), insn.Read(insn.count - 1),
              ProductFlagsText(insn, "t2", "(t2 >> 31)", "((int64_t)q0 != (int64_t)(int32_t)t2)"),
              insn.Write("t2"));
}

void Divide(FunctionEmitContext&, BodyInstruction& insn) {
    if (insn.Size().bytes != 4) {
        throw Unsupported("div size");
    }
    const std::string fail = CText("rc_divide_error(c, 0x%xu);", insn.address);
    if (insn.mnemonic == "div") {
        insn.Emit(
            "t1 = %s; q0 = ((uint64_t)edx << 32) | eax; if (!t1 || (q0 / t1) > 0xffffffffull) %s "
            "eax = (uint32_t)(q0 / t1); edx = (uint32_t)(q0 %% t1);",
            insn.Read(0), fail);
    } else {
        insn.Emit(
            "t1 = %s; { int64_t n = (int64_t)(((uint64_t)edx << 32) | eax); int64_t d = (int32_t)t1; "
            "if (!d || (n == INT64_MIN && d == -1)) %s int64_t qq = n / d; "
            "if (qq > INT32_MAX || qq < INT32_MIN) %s eax = (uint32_t)(int32_t)qq; "
            "edx = (uint32_t)(int32_t)(n %% d); }",
            insn.Read(0), fail, fail);
    }
    insn.Emit(ZeroFlagsText(insn.liveAfter));
}

}  // namespace

const MnemonicTable<Translator> arithmeticTranslators = {
    {"add adc sub sbb cmp and test or xor", Binary},
    {"inc dec", Step},
    {"not", Not},
    {"neg", Negate},
    {"mul imul", Multiply},
    {"div idiv", Divide},
};

}  // namespace vantral
