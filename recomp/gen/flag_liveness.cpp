#include "recomp/gen/flag_liveness.h"

#include "recomp/gen/mnemonic_table.h"

namespace vantral {
namespace {

struct FlagUse {
    FlagSet reads = 0;
    FlagSet writes = 0;
    bool counted = false;   // a shift or rotation, which writes nothing when its count is 0
    bool rotation = false;  // taken to read cf and of even when its count is an immediate 0
};

// A repeated compare or scan changes nothing when ecx is 0, so it passes the flags on.
const MnemonicTable<FlagUse> flagUseTable = {
    {"add sub cmp neg and or xor test imul mul div idiv popfd popf call", {0, kAllFlags}},
    {"adc sbb", {kCf, kAllFlags}},
    {"inc dec", {0, kAllFlags & ~kCf}},
    {"shl sal shr sar shld shrd", {0, kAllFlags, true}},
    {"rol ror", {0, kCf | kOf, true, true}},
    {"rcl rcr", {kCf | kOf, kCf | kOf}},
    {"lahf pushfd pushf scasb scasw scasd cmpsb cmpsw cmpsd", {kAllFlags, 0}},
    {"sahf", {0, kAllFlags & ~kOf}},
    {"cmc", {kCf, kCf}},
    {"clc stc", {0, kCf}},
    {"loope loopne", {kZf, 0}},
};

FlagUse FlagUseOf(const X86Instruction& insn) {
    if (const Condition* condition = FindCondition(insn.mnemonic)) {
        return {condition->flags, 0};
    }
    const FlagUse* use = flagUseTable.Find(insn.mnemonic);
    if (use == nullptr) {
        return {};
    }
    const X86Operand& count = insn.LastOperand();
    if (use->counted && (!count.IsImmediate() || count.ShiftCount() == 0)) {
        return {(count.IsImmediate() && !use->rotation) ? 0U : use->writes, 0};
    }
    return *use;
}

}  // namespace

void FlagLiveness(FunctionEmitContext& context) {
    std::vector<BodyInstruction>& instructions = context.instructions;
    std::vector<FlagUse> uses;
    uses.reserve(instructions.size());
    for (const BodyInstruction& insn : instructions) {
        uses.push_back(FlagUseOf(insn));
    }
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t index = instructions.size(); index-- > 0;) {
            BodyInstruction& insn = instructions[index];
            for (const size_t successor : insn.successors) {
                insn.liveAfter |= instructions[successor].liveBefore;
            }
            const FlagSet live = (insn.liveAfter & ~uses[index].writes) | uses[index].reads;
            changed |= live != insn.liveBefore;
            insn.liveBefore = live;
        }
    }
}

}  // namespace vantral
