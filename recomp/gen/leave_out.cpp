#include "recomp/gen/leave_out.h"

#include <algorithm>
#include <vector>

#include "recomp/x86/opcodes.h"

namespace vantral {
namespace {

// Enough for the prologue that the core compares before it hooks a function.
constexpr uint32_t kBytesKeptAtHook = 16;

// Marks bytes of recompiled instructions as kept. Each function returns how many were not kept before.
class KeptBytes {
public:
    explicit KeptBytes(const GeneratorReport& report) : report_(report), kept_(report.coverage.size()) {}

    Coverage CoverageAt(uint64_t address) const {
        const uint64_t offset = address - report_.codeStart;
        return offset < kept_.size() ? report_.coverage[offset] : Coverage::kNone;
    }

    bool IsInsideInstruction(uint64_t address) const {
        return CoverageAt(address) == Coverage::kLaterByte ||
               CoverageAt(address) == Coverage::kShortLaterByte;
    }

    bool IsKept(uint64_t address) const { return kept_[address - report_.codeStart]; }

    uint32_t KeepRange(uint64_t address, uint32_t size) {
        uint32_t added = 0;
        for (uint64_t at = address; at < address + size; ++at) {
            if (CoverageAt(at) != Coverage::kNone && !IsKept(at)) {
                kept_[at - report_.codeStart] = true;
                ++added;
            }
        }
        return added;
    }

    uint32_t KeepInstructionAround(uint64_t address) {
        if (CoverageAt(address) == Coverage::kNone) {
            return 0;
        }
        while (IsInsideInstruction(address)) {
            --address;
        }
        uint32_t length = 1;
        while (IsInsideInstruction(address + length)) {
            ++length;
        }
        return KeepRange(address, length);
    }

private:
    const GeneratorReport& report_;
    std::vector<bool> kept_;
};

uint32_t KeepWhatTheGameReads(const GeneratorReport& report, KeptBytes& kept) {
    uint32_t added = 0;
    for (const DataRead& read : report.dataReads) {
        for (uint64_t offset = 0; offset < std::max(read.size, 1U); ++offset) {
            added += kept.KeepInstructionAround(read.address + offset);
        }
    }
    for (const uint32_t address : report.pushedAddresses) {
        added += kept.IsInsideInstruction(address) ? kept.KeepInstructionAround(address) : 0;
    }
    return added;
}

}  // namespace

LeaveOutStats LeaveOriginalCodeOut(const GeneratorReport& report, const GeneratorConfig& config,
                                   uint32_t sectionAddress, std::span<uint8_t> section) {
    LeaveOutStats stats;
    KeptBytes kept(report);
    stats.keptData = KeepWhatTheGameReads(report, kept);
    for (const uint32_t address : config.hooked) {
        stats.keptHooks += kept.KeepRange(address, kBytesKeptAtHook);
    }
    for (const uint32_t address : config.patchSites) {
        stats.keptPatchSites += kept.KeepRange(address, opcode::kJmpLength);
    }
    const uint64_t codeEnd = uint64_t{report.codeStart} + report.coverage.size();
    for (uint64_t address = report.codeStart; address < codeEnd; ++address) {
        const Coverage coverage = kept.CoverageAt(address);
        if (coverage == Coverage::kNone) {
            continue;
        }
        ++stats.instructionBytes;
        if (coverage >= Coverage::kShortFirstByte) {
            stats.keptShortFunctions += kept.KeepRange(address, 1);
        } else if (!kept.IsKept(address) && address - sectionAddress < section.size()) {
            section[address - sectionAddress] = opcode::kHlt;
            ++stats.leftOut;
        }
    }
    return stats;
}

}  // namespace vantral
