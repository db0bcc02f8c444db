#include "recomp/gen/function_emitter.h"

#include <algorithm>
#include <array>

#include "recomp/gen/flag_liveness.h"
#include "recomp/gen/register_rewrite.h"
#include "recomp/gen/translate.h"

namespace vantral {
namespace {

constexpr const char* kNewLine = "\n    ";
constexpr size_t kMaxMovesInFusedCompare = 3;
constexpr RegisterSet kAllRegisters = 0xFF;
constexpr int kPromotedRegisters = 2;
constexpr int kFewestUsesToPromote = 3;

bool IsFollowedBy(const FunctionEmitContext& context, size_t index, uint32_t address) {
    return index + 1 < context.instructions.size() && context.instructions[index + 1].address == address;
}

void Label(FunctionEmitContext& context, uint32_t address) {
    if (const auto index = context.IndexOf(address)) {
        context.instructions[*index].labelled = true;
    }
}

void PlaceLabels(FunctionEmitContext& context) {
    for (size_t index = 0; index < context.instructions.size(); ++index) {
        const BodyInstruction& insn = context.instructions[index];
        for (const size_t successor : insn.successors) {
            BodyInstruction& next = context.instructions[successor];
            // Even the very next instruction needs a label when it is jumped to.
            const bool fallenInto = next.address == insn.End() && FallsThrough(context.image, insn) &&
                                    !(insn.flow == FlowKind::kBranch && insn.target == next.address);
            next.labelled |= !fallenInto;
        }
        if (!IsFollowedBy(context, index, insn.End())) {
            Label(context, insn.End());
        }
    }
    if (context.instructions.front().address != context.entry) {
        Label(context, context.entry);
    }
}

// Whether the instruction is a move that leaves the compare's operands as they were.
bool IsHarmlessMove(const X86Instruction& insn, const X86Instruction& compare) {
    if (insn.mnemonic != "mov" && insn.mnemonic != "lea") {
        return false;
    }
    const X86Operand& destination = insn.operands[0];
    const Register written = FullRegister(destination.reg);
    const auto isDisturbed = [&](const X86Operand& operand) {
        return destination.IsMemory() ? operand.IsMemory()
                                      : written == Register::kNone || written == FullRegister(operand.reg) ||
                                            written == operand.base || written == operand.index;
    };
    return !isDisturbed(compare.operands[0]) && !isDisturbed(compare.operands[1]);
}

bool CanFuseWithBranch(const FunctionEmitContext& context, size_t compareIndex) {
    const std::vector<BodyInstruction>& instructions = context.instructions;
    const BodyInstruction& compare = instructions[compareIndex];
    if (compare.mnemonic != "cmp" && compare.mnemonic != "test") {
        return false;
    }
    for (size_t index = compareIndex; index <= compareIndex + kMaxMovesInFusedCompare; ++index) {
        if (!IsFollowedBy(context, index, instructions[index].End()) || instructions[index + 1].labelled) {
            return false;
        }
        const BodyInstruction& next = instructions[index + 1];
        if (next.flow == FlowKind::kBranch) {
            const Condition* condition = FindCondition(next.mnemonic);
            return condition != nullptr && condition->afterCmp != nullptr && next.liveAfter == 0;
        }
        if (!IsHarmlessMove(next, compare)) {
            return false;
        }
    }
    return false;
}

std::string StopText(uint32_t address, const std::string& what) {
    return CText("rc_unsupported(c, 0x%xu, \"%s\"); return;", address, what);
}

void TranslateOrStop(FunctionEmitContext& context, BodyInstruction& insn) {
    try {
        TranslateInstruction(context, insn);
    } catch (const Unsupported& refusal) {
        insn.Emit(StopText(insn.address, std::string(insn.mnemonic) + ": " + refusal.what()));
        context.x87.Abandon();
    }
}

// Ends the instruction: nothing is needed only where control runs on into the C of the next one.
void CloseInstruction(FunctionEmitContext& context, size_t index) {
    BodyInstruction& insn = context.instructions[index];
    const uint32_t next = insn.End();
    const bool local = context.IsLocal(next);
    if (local && IsFollowedBy(context, index, next)) {
        const BodyInstruction& following = context.instructions[index + 1];
        if (following.labelled || !IsPlainX87(following.mnemonic)) {
            context.x87.Flush();
        }
    } else if (FallsThrough(context.image, insn)) {
        context.x87.Flush();
        insn.Emit(local ? CText("goto L_%x;", next) : context.TransferText(next));
    }
}

void TranslateFunction(FunctionEmitContext& context) {
    for (size_t index = 0; index < context.instructions.size(); ++index) {
        context.instructions[index].fused = CanFuseWithBranch(context, index);
        TranslateOrStop(context, context.instructions[index]);
        CloseInstruction(context, index);
    }
}

std::string X87DeclarationText(int tempCount) {
    std::string text;
    for (int temp = 0; temp < tempCount; ++temp) {
        text += CText("%s x%d", temp == 0 ? "\n    uint32_t ft; fp_t" : ",", temp);
    }
    return text.empty() ? text : text + ";";
}

// The runtime comes back through sj when a catch handler continues in this activation.
std::string TryText(uint32_t entry, const std::vector<uint32_t>& continuations) {
    std::string cases;
    for (const uint32_t address : continuations) {
        cases += CText(" case 0x%xu: goto L_%x;", address, address);
    }
    return CText(
        "\n    RcTry tr;"
        "\n    if (rt->sj(tr.jb)) {"
        "\n        %s"
        "\n        cf = pf = af = zf = sf = of = 0;"
        "\n        switch (tr.target) {%s default: "
        "rt->unsupported(c, 0x%xu, \"a continuation it has no place for\"); return; }"
        "\n    }"
        "\n    rt->try_push(c, &tr, 0x%xu);",
        RegisterListText(kAllRegisters, "%s = c->%s;", " "), cases, entry, entry);
}

std::string InstructionsText(const FunctionEmitContext& context) {
    std::string text;
    if (context.instructions.front().address != context.entry) {
        text += CText("%sgoto L_%x;", kNewLine, context.entry);
    }
    for (const BodyInstruction& insn : context.instructions) {
        if (insn.labelled) {
            text += CText("%sL_%x:;", kNewLine, insn.address);
        }
        for (const std::string& statement : insn.output) {
            text.append(kNewLine).append(statement);
        }
    }
    return text;
}

// The most used ones, of those whose address is never taken.
RegisterSet ChooseRegistersToPromote(std::string_view body) {
    std::array<int, kGeneralRegisterCount> uses{};
    std::array<bool, kGeneralRegisterCount> addressTaken{};
    for (size_t position = 0; position < body.size();) {
        const std::string_view name = LeadingIdentifier(body.substr(position));
        if (const auto number = RegisterLocalNumber(name)) {
            addressTaken[*number] |= body.substr(0, position).ends_with('&');
            uses[*number] = addressTaken[*number] ? 0 : uses[*number] + 1;
        }
        position += std::max<size_t>(name.size(), 1);
    }
    RegisterSet chosen = 0;
    for (int place = 0; place < kPromotedRegisters; ++place) {
        auto* const most = std::max_element(uses.begin(), uses.end());
        if (std::exchange(*most, 0) >= kFewestUsesToPromote) {
            chosen |= 1U << (most - uses.begin());
        }
    }
    return chosen;
}

std::string FunctionText(uint32_t entry, const std::string& body) {
    const RegisterSet promoted = ChooseRegistersToPromote(body);
    std::string text = CText("static void RCF_%x(RcCpu* c_) {\n    register RcCpu* c;", entry);
    if (promoted != 0) {
        text += CText(" register uint32_t %s;", RegisterListText(promoted, "%s", ", "));
    }
    text +=
        CText(" uint32_t %s; uint32_t cf, pf, af, zf, sf, of; uint32_t t0, t1, t2; uint64_t q0;\n    c = c_;",
              RegisterListText(kAllRegisters & ~promoted, "%s", ", "));
    return text + body + "\n}\n";
}

}  // namespace

std::string EmitFunction(FunctionEmitContext& context, std::span<const uint32_t> continuations) {
    if (!context.IndexOf(context.entry)) {
        return FunctionText(context.entry, kNewLine + StopText(context.entry, "no instruction"));
    }
    FlagLiveness(context);
    PlaceLabels(context);
    std::vector<uint32_t> reachable;
    for (const uint32_t address : continuations) {
        if (address != context.entry && context.IndexOf(address)) {
            Label(context, address);
            reachable.push_back(address);
        }
    }
    TranslateFunction(context);

    std::string body = RewriteSaveLoad(context);
    body += X87DeclarationText(context.x87.TempCount());
    if (reachable.empty()) {
        body += InstructionsText(context);
    } else {
        body += TryText(context.entry, reachable);
        body += ReplaceAll(InstructionsText(context), "return;", "{ rt->try_pop(&tr); return; }");
    }
    return FunctionText(context.entry, body);
}

}  // namespace vantral
