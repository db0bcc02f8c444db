#include "recomp/gen/emit_context.h"

#include <algorithm>
#include <map>

namespace vantral {
namespace {

bool IsOtherFunction(const FunctionEmitContext& context, uint32_t address) {
    return address != context.entry && context.analysis.functions.contains(address);
}

std::vector<uint32_t> JumpTableTargets(const FunctionEmitContext& context, const TracedInstruction& jump) {
    const auto& tables = context.analysis.jumpTables;
    const auto table = jump.flow == FlowKind::kTableJump ? tables.find(jump.target) : tables.end();
    return table != tables.end() ? table->second.Targets(context.image) : std::vector<uint32_t>{};
}

void CollectFunction(FunctionEmitContext& context, const FunctionInfo& function) {
    std::map<uint32_t, TracedInstruction> decoded;
    const auto followRun = [&](uint32_t address) {
        while (!decoded.contains(address)) {
            const auto insn = DecodeAt(context.image, address);
            if (!insn) {
                return;
            }
            decoded.emplace(address, *insn);
            address = insn->End();
            if (!FallsThrough(context.image, *insn) || IsOtherFunction(context, address)) {
                return;
            }
        }
    };
    std::for_each(function.runStarts.begin(), function.runStarts.end(), followRun);
    // A function that was found later can have cut the run in which an inner entry lies.
    followRun(context.entry);

    context.instructions.reserve(decoded.size());
    for (const auto& [address, insn] : decoded) {
        context.instructions.emplace_back(insn);
    }
}

std::set<uint32_t> Successors(const FunctionEmitContext& context, const TracedInstruction& insn) {
    if (insn.flow == FlowKind::kTableJump || insn.flow == FlowKind::kIndirectJump) {
        return context.CaseTargets(insn);
    }
    if (insn.flow == FlowKind::kBranch) {
        return {insn.target, insn.End()};
    }
    const bool jumps = insn.flow == FlowKind::kDirectJump;
    const uint32_t next = jumps ? insn.target : insn.End();
    if ((jumps || FallsThrough(context.image, insn)) && !IsOtherFunction(context, next)) {
        return {next};
    }
    return {};
}

}  // namespace

FunctionEmitContext::FunctionEmitContext(const PeImage& image, const AnalysisResult& analysis,
                                         const GeneratorConfig& config, uint32_t entry, uint32_t parent)
    : image(image), analysis(analysis), config(config), entry(entry) {
    CollectFunction(*this, analysis.functions.at(parent));
    for (const BodyInstruction& insn : instructions) {
        for (const uint32_t target : JumpTableTargets(*this, insn)) {
            if (IsLocal(target)) {
                tableTargets.insert(target);
            }
        }
    }
    for (BodyInstruction& insn : instructions) {
        for (const uint32_t address : Successors(*this, insn)) {
            if (const auto index = IndexOf(address)) {
                insn.successors.push_back(*index);
            }
        }
    }
}

std::optional<size_t> FunctionEmitContext::IndexOf(uint32_t address) const {
    const auto found =
        std::partition_point(instructions.begin(), instructions.end(),
                             [address](const BodyInstruction& insn) { return insn.address < address; });
    if (found == instructions.end() || found->address != address) {
        return std::nullopt;
    }
    return found - instructions.begin();
}

bool FunctionEmitContext::IsLocal(uint32_t address) const {
    return IndexOf(address) && !IsOtherFunction(*this, address);
}

std::set<uint32_t> FunctionEmitContext::CaseTargets(const TracedInstruction& jump) const {
    std::set<uint32_t> targets = tableTargets;
    for (const uint32_t target : JumpTableTargets(*this, jump)) {
        if (IndexOf(target)) {
            targets.insert(target);
        }
    }
    return targets;
}

bool FunctionEmitContext::IsCalledDirectly(uint32_t address) const {
    return analysis.functions.contains(address) && !config.hooked.contains(address);
}

std::string FunctionEmitContext::TransferText(uint32_t address) const {
    if (IsCalledDirectly(address)) {
        return CText("SAVE; RCF_%x(c); return;", address);
    }
    return CText("SAVE; rc_%s(c, 0x%xu); return;", analysis.functions.contains(address) ? "call" : "jump",
                 address);
}

}  // namespace vantral
