#include "recomp/analysis/jump_tables.h"

#include <algorithm>

namespace vantral {
namespace {

constexpr int kBoundSearchLength = 8;
constexpr uint32_t kMaxBackwardEntries = 64;
constexpr uint32_t kMaxUnboundedEntries = 512;

struct IndexSource {
    std::optional<uint32_t> bound;
    uint32_t byteTable = 0;
};

bool IsByteTableLoad(const X86Instruction& insn) {
    const X86Operand& source = insn.operands[1];
    return (insn.mnemonic == "mov" || insn.mnemonic == "movzx") && source.IsMemory() && source.size == 1 &&
           source.segment == Register::kNone && !source.IsFixedAddress() && source.displacement > 0;
}

// Follows the index backwards, through a byte table if there is one, to the cmp or and that limits it.
IndexSource FindIndexSource(const CodeAnalysis& analysis, const TracedInstruction& jump) {
    const Register index = jump.operands[0].index;
    std::set<Register> tracked = {index};
    if (index <= Register::kEbx) {
        tracked.insert(NthRegister(Register::kAl, RegisterNumber(Register::kEax, index)));
    }
    IndexSource found;
    const TracedInstruction* insn = &jump;
    for (int step = 0; step < kBoundSearchLength; ++step) {
        insn = analysis.InstructionEndingAt(insn->address);
        if (insn == nullptr) {
            break;
        }
        const X86Operand& source = insn->operands[1];
        if (!tracked.contains(insn->operands[0].reg) || insn->mnemonic == "xor") {
            continue;
        }
        if (found.byteTable == 0 && IsByteTableLoad(*insn)) {
            found.byteTable = source.Address();
            if (source.base != Register::kNone) {
                tracked.insert(source.base);
            } else if (source.scale == 1) {
                tracked.insert(source.index);
            }
            continue;
        }
        if ((insn->mnemonic == "cmp" || insn->mnemonic == "and") && source.IsImmediate()) {
            found.bound = std::min(source.Value() + 1, kMaxJumpTableEntries);
        }
        break;
    }
    return found;
}

uint32_t CountCodePointers(const PeImage& image, const JumpTable& table, uint32_t limit) {
    uint32_t count = 0;
    while (count < limit && image.InCode(image.ReadU32(table.EntryAddress(count)))) {
        ++count;
    }
    return count;
}

}  // namespace

std::vector<uint32_t> JumpTable::Targets(const PeImage& image) const {
    std::vector<uint32_t> targets(count);
    for (uint32_t index = 0; index < count; ++index) {
        targets[index] = image.ReadU32(EntryAddress(index));
    }
    return targets;
}

JumpTable MeasureJumpTable(const CodeAnalysis& analysis, const TracedInstruction& jump) {
    const PeImage& image = analysis.Image();
    JumpTable table{.address = jump.target};

    const KnownInstruction* previous = analysis.InstructionEndingAt(jump.address);
    if (previous != nullptr && previous->mnemonic == "neg" &&
        previous->operands[0].IsRegister(jump.operands[0].index)) {
        table.backwards = true;
        table.count = CountCodePointers(image, table, kMaxBackwardEntries);
        return table;
    }

    const IndexSource source = FindIndexSource(analysis, jump);
    const uint32_t cases =
        source.bound ? *source.bound : CountCodePointers(image, table, kMaxUnboundedEntries);
    if (source.byteTable == 0) {
        table.count = cases;
        return table;
    }
    table.byteTable = source.byteTable;
    table.byteTableLength = cases;
    for (uint32_t index = 0; index < cases; ++index) {
        table.count = std::max(table.count, image.ReadU8(table.byteTable + index) + 1U);
    }
    return table;
}

}  // namespace vantral
