// Calls, jumps, branches and returns. What follows when an instruction falls through is the emitter's affair.
#include <algorithm>

#include "recomp/gen/translate.h"

namespace vantral {
namespace {

// An import's name comes from the executable, and must not be able to end the comment that it is put in.
std::string CommentText(std::string text) {
    const auto isUnsafe = [](char letter) {
        return !IsLetter(letter) && !IsDigit(letter) && !Contains("_.!#@$-", {&letter, 1});
    };
    std::replace_if(text.begin(), text.end(), isUnsafe, '_');
    return text;
}

void Trap(FunctionEmitContext&, BodyInstruction& insn) {
    insn.Emit("SAVE; rc_trap(c, 0x%xu); return;", insn.address);
}

// The C function returns to its caller, whatever address the game's stack holds.
void Return(FunctionEmitContext&, BodyInstruction& insn) {
    insn.Emit("esp += %du; SAVE; return;", 4 + (insn.count > 0 ? insn.operands[0].Value() : 0));
}

std::string DirectCallText(const FunctionEmitContext& context, const BodyInstruction& insn) {
    if (context.config.patchSites.contains(insn.address)) {
        return CText("t0 = 0x%xu + R32(0x%xu); SAVE; rc_call(c, t0); LOAD;", insn.End(), insn.address + 1);
    }
    return context.IsCalledDirectly(insn.target) ? CText("SAVE; RCF_%x(c); LOAD;", insn.target)
                                                 : CText("SAVE; rc_call(c, 0x%xu); LOAD;", insn.target);
}

void Call(FunctionEmitContext& context, BodyInstruction& insn) {
    const std::string pushReturn = CText("esp -= 4; W32(esp, 0x%xu);", insn.End());
    const auto import = context.image.imports.find(insn.target);
    if (insn.flow == FlowKind::kDirectCall) {
        insn.Emit(pushReturn);
        insn.Emit(DirectCallText(context, insn));
    } else if (insn.flow == FlowKind::kSlotCall && import != context.image.imports.end()) {
        insn.Emit(pushReturn);
        insn.Emit("SAVE; rc_call(c, R32(0x%xu)); LOAD; /* %s */", insn.target, CommentText(import->second));
        if (IsNoReturnImport(import->second)) {
            insn.Emit("return;");
        }
    } else {
        insn.Emit("t0 = %s; %s SAVE; rc_call(c, t0); LOAD;", insn.Read(0), pushReturn);
    }
    insn.Emit(ZeroFlagsText(insn.liveAfter));
}

void Jump(FunctionEmitContext& context, BodyInstruction& insn) {
    if (insn.flow == FlowKind::kDirectJump) {
        insn.Emit(context.IsLocal(insn.target) ? CText("goto L_%x;", insn.target)
                                               : context.TransferText(insn.target));
        return;
    }
    insn.Emit("t0 = %s;", insn.Read(0));
    std::string cases;
    for (const size_t successor : insn.successors) {
        const uint32_t target = context.instructions[successor].address;
        cases += CText("case 0x%xu: goto L_%x; ", target, target);
    }
    if (!cases.empty()) {
        insn.Emit("switch (t0) { %sdefault: break; }", cases);
    }
    insn.Emit("SAVE; rc_jump(c, t0); return;");
}

std::string BranchActionText(const FunctionEmitContext& context, uint32_t target) {
    return context.IsLocal(target) ? CText("goto L_%x;", target)
                                   : CText("{ %s }", context.TransferText(target));
}

void JumpIf(FunctionEmitContext& context, BodyInstruction& insn) {
    const Condition& condition = *FindCondition(insn.mnemonic);
    const auto compare = std::exchange(context.pendingCompare, std::nullopt);
    insn.Emit("if (%s) %s", compare ? ConditionText(condition, *compare) : condition.expression,
              BranchActionText(context, insn.target));
}

const MnemonicTable<const char*> loopTests = {
    {"jecxz", "if (ecx == 0)"},
    {"loop", "ecx -= 1; if (ecx != 0)"},
    {"loope", "ecx -= 1; if (ecx != 0 && zf)"},
    {"loopne", "ecx -= 1; if (ecx != 0 && !zf)"},
};

void Loop(FunctionEmitContext& context, BodyInstruction& insn) {
    insn.Emit("%s %s", loopTests.At(insn.mnemonic), BranchActionText(context, insn.target));
}

}  // namespace

const MnemonicTable<Translator> controlTranslators = {
    {"int3 hlt ud2", Trap},
    {"ret", Return},
    {"call", Call},
    {"jmp", Jump},
    {"jo jno jb jae je jne jbe ja js jns jp jnp jl jge jle jg", JumpIf},
    {"jecxz loop loope loopne", Loop},
};

}  // namespace vantral
