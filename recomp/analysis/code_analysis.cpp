#include "recomp/analysis/code_analysis.h"

#include <algorithm>
#include <iterator>

#include "recomp/analysis/jump_tables.h"
#include "recomp/x86/opcodes.h"

namespace vantral {
namespace {

constexpr uint32_t kLongestInstruction = 15;

// Judges by the bytes alone, for code that has not been traced.
bool LooksLikeEndOfFunction(const PeImage& image, uint32_t end) {
    return IsPadding(image.ReadU8(end - 1)) || image.ReadU8(end - 1) == opcode::kRet ||
           image.ReadU8(end - 3) == opcode::kRetAndPop || image.ReadU8(end - 5) == opcode::kJmp ||
           image.ReadU8(end - 2) == opcode::kJmpShort;
}

}  // namespace

bool EndsFunction(const TracedInstruction& insn) {
    return insn.flow == FlowKind::kReturn || insn.flow == FlowKind::kStop ||
           insn.flow == FlowKind::kDirectJump || insn.flow == FlowKind::kSlotJump ||
           insn.flow == FlowKind::kTableJump;
}

bool IsPadding(uint8_t byte) { return byte == opcode::kNop || byte == opcode::kInt3; }

CodeAnalysis::CodeAnalysis(const PeImage& image, EarlierFindings findings)
    : image_(image),
      findings_(std::move(findings)),
      instructionAt_(image.codeEnd - image.codeBegin),
      byteOwner_(image.codeEnd - image.codeBegin, kUnclaimed) {
    for (const auto& [begin, end] : findings_.dataRanges) {
        for (uint32_t at = std::max(begin, image.codeBegin); at < std::min(end, image.codeEnd); ++at) {
            byteOwner_[at - image.codeBegin] = kData;
        }
    }
}

void CodeAnalysis::AddFunction(uint32_t address, StartReason reason) {
    journal_ = {};
    Enqueue(address, reason);
    while (!queue_.empty()) {
        Trace(queue_.front());
        queue_.pop_front();
    }
}

bool CodeAnalysis::TryCandidate(uint32_t address, StartReason reason) {
    if (!CanStartFunction(address)) {
        return false;
    }
    AddFunction(address, reason);
    if (journal_.faulty) {
        Undo();
    }
    return !journal_.faulty;
}

bool CodeAnalysis::CanStartFunction(uint32_t address) const {
    if (!image_.InCode(address) || IsClaimed(address) || IsPadding(image_.ReadU8(address)) ||
        IsFunction(address) || findings_.catchContinuations.contains(address)) {
        return false;
    }
    if (address == image_.codeBegin) {
        return true;
    }
    if (const KnownInstruction* previous = ClaimantOf(address - 1)) {
        return EndsFunction(*previous) && previous->End() == address;
    }
    const bool afterTable = IsClaimed(address - 1);
    return afterTable ? address % 4 == 0 : LooksLikeEndOfFunction(image_, address);
}

void CodeAnalysis::Enqueue(uint32_t address, StartReason reason) {
    if (image_.InCode(address) && functions_.try_emplace(address, FunctionInfo{{}, reason}).second) {
        journal_.functions.push_back(address);
        queue_.push_back(address);
    }
}

void CodeAnalysis::Trace(uint32_t start) {
    std::vector<uint32_t> pending = {start};
    if (const auto roots = findings_.catchRoots.find(start); roots != findings_.catchRoots.end()) {
        pending.insert(pending.end(), roots->second.begin(), roots->second.end());
    }
    std::set<uint32_t>& runStarts = functions_.at(start).runStarts;
    while (!pending.empty()) {
        const uint32_t address = pending.back();
        pending.pop_back();
        if (!image_.InCode(address)) {
            journal_.faulty = true;
        } else if (runStarts.insert(address).second) {
            TraceRun(start, address, pending);
        }
    }
}

void CodeAnalysis::TraceRun(uint32_t start, uint32_t address, std::vector<uint32_t>& pending) {
    const std::set<uint32_t>& runStarts = functions_.at(start).runStarts;
    const auto isOtherFunction = [&](uint32_t at) { return at != start && IsFunction(at); };
    do {
        KnownInstruction* insn = Decode(address);
        if (insn == nullptr) {
            journal_.faulty = true;
            return;
        }
        if (!insn->owner) {
            Claim(*insn, start);
        }
        if (insn->flow == FlowKind::kDirectCall) {
            Enqueue(insn->target, StartReason::kCall);
        } else if (insn->flow == FlowKind::kDirectJump && !isOtherFunction(insn->target)) {
            pending.push_back(insn->target);
        } else if (insn->flow == FlowKind::kTableJump) {
            FollowJumpTable(*insn, pending);
        } else if (insn->flow == FlowKind::kBranch) {
            pending.push_back(insn->target);
            pending.push_back(insn->End());
            return;
        }
        if (!FallsThrough(image_, *insn)) {
            return;
        }
        address = insn->End();
    } while (!runStarts.contains(address) && !isOtherFunction(address));
}

KnownInstruction* CodeAnalysis::Decode(uint32_t address) {
    if (!image_.InCode(address)) {
        return nullptr;
    }
    KnownInstruction*& known = instructionAt_[address - image_.codeBegin];
    if (known == nullptr) {
        if (const auto insn = DecodeAt(image_, address)) {
            known = &instructions_.emplace_back(KnownInstruction{*insn, std::nullopt});
        }
    }
    return known;
}

void CodeAnalysis::Claim(KnownInstruction& insn, uint32_t function) {
    for (uint32_t at = insn.address; at != insn.End() && image_.InCode(at); ++at) {
        if (IsClaimed(at)) {
            journal_.faulty = true;
            break;
        }
        byteOwner_[at - image_.codeBegin] = insn.address;
        journal_.bytes.push_back(at);
    }
    insn.owner = function;
    journal_.owned.push_back(&insn);
}

void CodeAnalysis::FollowJumpTable(const TracedInstruction& jump, std::vector<uint32_t>& pending) {
    const JumpTable table = MeasureJumpTable(*this, jump);
    if (jumpTables_.insert_or_assign(table.address, table).second) {
        journal_.jumpTables.push_back(table.address);
    }
    const std::vector<uint32_t> targets = table.Targets(image_);
    pending.insert(pending.end(), targets.begin(), targets.end());
}

// The decoded instructions stay: a later candidate is likely to meet them again.
void CodeAnalysis::Undo() {
    for (const uint32_t address : journal_.bytes) {
        byteOwner_[address - image_.codeBegin] = kUnclaimed;
    }
    for (KnownInstruction* insn : journal_.owned) {
        insn->owner.reset();
    }
    for (const uint32_t address : journal_.functions) {
        functions_.erase(address);
    }
    for (const uint32_t address : journal_.jumpTables) {
        jumpTables_.erase(address);
    }
}

const KnownInstruction* CodeAnalysis::InstructionAt(uint32_t address) const {
    return image_.InCode(address) ? instructionAt_[address - image_.codeBegin] : nullptr;
}

const KnownInstruction* CodeAnalysis::InstructionEndingAt(uint32_t address) const {
    for (uint32_t length = 1; length <= kLongestInstruction; ++length) {
        const KnownInstruction* insn = InstructionAt(address - length);
        if (insn != nullptr && insn->length == length) {
            return insn;
        }
    }
    return nullptr;
}

std::vector<const KnownInstruction*> CodeAnalysis::InstructionsByAddress() const {
    std::vector<const KnownInstruction*> sorted;
    sorted.reserve(instructions_.size());
    std::copy_if(instructionAt_.begin(), instructionAt_.end(), std::back_inserter(sorted),
                 [](const KnownInstruction* insn) { return insn != nullptr; });
    return sorted;
}

std::optional<uint32_t> CodeAnalysis::OwnerOf(uint32_t address) const {
    const KnownInstruction* insn = InstructionAt(address);
    return insn != nullptr ? insn->owner : std::nullopt;
}

const KnownInstruction* CodeAnalysis::ClaimantOf(uint32_t address) const {
    const uint32_t owner = byteOwner_[address - image_.codeBegin];
    return owner > kData ? InstructionAt(owner) : nullptr;
}

AnalysisResult CodeAnalysis::TakeResult() {
    AnalysisResult result;
    result.functions = std::move(functions_);
    result.jumpTables = std::move(jumpTables_);
    result.instructionCount = static_cast<uint32_t>(instructions_.size());
    return result;
}

}  // namespace vantral
