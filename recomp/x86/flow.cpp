#include "recomp/x86/flow.h"

#include <algorithm>
#include <array>

namespace vantral {
namespace {

constexpr std::array<std::string_view, 5> noReturnImports = {
    "KERNEL32.dll!ExitProcess",    "KERNEL32.dll!ExitThread",       "KERNEL32.dll!FatalAppExitA",
    "KERNEL32.dll!RaiseException", "KERNEL32.dll!TerminateProcess",
};

}  // namespace

TracedInstruction ClassifyFlow(const X86Instruction& insn) {
    const std::string_view name = insn.mnemonic;
    const X86Operand& operand = insn.operands[0];
    if (name == "ret" || name == "retf") {
        return {insn, FlowKind::kReturn};
    }
    if (name == "int3" || name == "hlt" || name == "ud2") {
        return {insn, FlowKind::kStop};
    }
    if (name == "call" || name == "jmp") {
        const bool call = name == "call";
        if (operand.IsImmediate()) {
            return {insn, call ? FlowKind::kDirectCall : FlowKind::kDirectJump, operand.Value()};
        }
        if (operand.IsFixedAddress()) {
            return {insn, call ? FlowKind::kSlotCall : FlowKind::kSlotJump, operand.Address()};
        }
        if (!call && operand.index != Register::kNone && operand.scale == 4) {
            return {insn, FlowKind::kTableJump, operand.Address()};
        }
        return {insn, call ? FlowKind::kIndirectCall : FlowKind::kIndirectJump};
    }
    if (name.starts_with('j') || name.starts_with("loop")) {
        return {insn, FlowKind::kBranch, operand.Value()};
    }
    return {insn};
}

std::optional<TracedInstruction> DecodeAt(const PeImage& image, uint32_t address) {
    if (!image.InCode(address)) {
        return std::nullopt;
    }
    const auto insn = DecodeInstruction(image.BytesFrom(address), address);
    return insn ? std::optional(ClassifyFlow(*insn)) : std::nullopt;
}

bool IsNoReturnImport(std::string_view import) {
    return std::find(noReturnImports.begin(), noReturnImports.end(), import) != noReturnImports.end();
}

bool FallsThrough(const PeImage& image, const TracedInstruction& insn) {
    switch (insn.flow) {
    case FlowKind::kPlain:
    case FlowKind::kDirectCall:
    case FlowKind::kIndirectCall:
    case FlowKind::kBranch: return true;
    case FlowKind::kSlotCall: {
        const auto import = image.imports.find(insn.target);
        return import == image.imports.end() || !IsNoReturnImport(import->second);
    }
    default: return false;
    }
}

}  // namespace vantral
