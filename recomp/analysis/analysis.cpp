/*
 * Divides the game's code into functions in repeated rounds. Each round starts a fresh
 * CodeAnalysis at the entry point, tries the numbers in data and traced code that point into the
 * code until a pass accepts none, and then tries the aligned gaps. What a round learns too late
 * for its own use, such as catch continuations, misread numbers and table ranges, goes into
 * EarlierFindings, and the next round begins with it. When nothing calls for another round, or the
 * limit is reached, that round's analysis becomes the result.
 */
#include "recomp/analysis/analysis.h"

#include <algorithm>

#include "recomp/analysis/catch_continuations.h"
#include "recomp/analysis/code_analysis.h"
#include "recomp/analysis/jump_tables.h"

namespace vantral {
namespace {

constexpr uint32_t kMaxRounds = 8;
constexpr uint32_t kFunctionAlignment = 16;
constexpr uint32_t kSmallestAddress = 10;
constexpr int kMisreadChainLength = 16;

// Starts at the last table at or below the address and walks back, since an earlier, longer table
// can still reach it. The walk ends once the distance exceeds the largest table. With 3 entries at
// 0x1000, the word at 0x1008 is an entry (8 < 12) and 0x100C is not.
bool IsJumpTableEntry(const CodeAnalysis& analysis, uint32_t address) {
    const auto& tables = analysis.JumpTables();
    for (auto table = std::make_reverse_iterator(tables.upper_bound(address));
         table != tables.rend() && address - table->first < 4 * kMaxJumpTableEntries; ++table) {
        if (address - table->first < 4 * table->second.count) {
            return true;
        }
    }
    return false;
}

// Visits each word of the data sections that points into the code, at anything but a known function.
void ForEachPointerInData(const CodeAnalysis& analysis, const std::function<void(uint32_t)>& visit) {
    const PeImage& image = analysis.Image();
    for (const PeImageSection& section : image.sections) {
        if (section.IsText()) {
            continue;
        }
        // Looks at every fourth offset from the section's start, and leaves out a partial word at
        // the end: a size of 10 gives offsets 0 and 4.
        for (uint32_t offset = 0; offset + 4 <= section.virtualSize; offset += 4) {
            const uint32_t word = section.va + offset;
            const uint32_t value = image.ReadU32(word);
            // Entries of jump tables are left out because they lead to places within a function,
            // not to functions.
            if (image.InCode(value) && !analysis.IsFunction(value) && !IsJumpTableEntry(analysis, word)) {
                visit(value);
            }
        }
    }
}

// The same for the numbers that traced code pushes or loads.
void ForEachPointerInCode(const CodeAnalysis& analysis, const std::function<void(uint32_t)>& visit) {
    for (const KnownInstruction* insn : analysis.InstructionsByAddress()) {
        if (!insn->owner || !insn->LastOperand().IsImmediate() ||
            (insn->mnemonic != "push" && insn->mnemonic != "mov")) {
            continue;
        }
        const uint32_t value = insn->LastOperand().Value();
        if (value >= kSmallestAddress && analysis.Image().InCode(value) && !analysis.IsFunction(value)) {
            visit(value);
        }
    }
}

// One pass over both sources. An accepted function can bring in more traced code with more
// pointers, so the caller repeats this until it returns false. The |= keeps trying the remaining
// candidates after one has been accepted.
bool TryPointers(CodeAnalysis& analysis, const std::set<uint32_t>& rejectedData) {
    bool accepted = false;
    ForEachPointerInData(analysis, [&](uint32_t address) {
        accepted |= !rejectedData.contains(address) && analysis.TryCandidate(address, StartReason::kData);
    });
    ForEachPointerInCode(analysis, [&](uint32_t address) {
        accepted |= analysis.TryCandidate(address, StartReason::kImmediate);
    });
    return accepted;
}

bool FollowsFunctionOrPadding(const CodeAnalysis& analysis, uint32_t address) {
    // The test for the first address comes first, so that the byte before the code is not read.
    if (address == analysis.Image().codeBegin || IsPadding(analysis.Image().ReadU8(address - 1))) {
        return true;
    }
    const KnownInstruction* previous = analysis.ClaimantOf(address - 1);
    return previous != nullptr && EndsFunction(*previous);
}

// Finds the functions that nothing is seen to refer to.
void TryGaps(CodeAnalysis& analysis) {
    // Comes after the pointer passes, so that an address something refers to is tried for that
    // reason before it is tried as a gap.
    const PeImage& image = analysis.Image();
    for (uint32_t address = image.codeBegin; image.InCode(address); address += kFunctionAlignment) {
        if (image.ReadU8(address) != 0 && FollowsFunctionOrPadding(analysis, address)) {
            analysis.TryCandidate(address, StartReason::kGap);
        }
    }
}

// A number in the data that happens to point into a function's instruction can be taken for a function
// first, and then keeps the real one from being accepted. Returns whether it found a new case of that.
bool FindNumbersTakenForCode(const CodeAnalysis& analysis, std::set<uint32_t>& rejectedData) {
    const size_t known = rejectedData.size();
    const auto& functions = analysis.Functions();
    ForEachPointerInCode(analysis, [&](uint32_t address) {
        // Starts just from pushed or loaded addresses that no function owns, which are the ones
        // that a misread number may have kept out.
        const KnownInstruction* insn = analysis.OwnerOf(address) ? nullptr : analysis.InstructionAt(address);
        for (int step = 0; insn != nullptr && step < kMisreadChainLength; ++step) {
            // Looks for function starts strictly inside the instruction, as both readings cannot
            // be right. For 5 bytes at 0x1000 these are 0x1001 to 0x1004. Starts found for a
            // reason other than kData are left alone.
            for (auto inside = functions.upper_bound(insn->address);
                 inside != functions.end() && inside->first < insn->End(); ++inside) {
                if (inside->second.reason == StartReason::kData) {
                    rejectedData.insert(inside->first);
                }
            }
            insn = EndsFunction(*insn) ? nullptr : analysis.InstructionAt(insn->End());
        }
    });
    return rejectedData.size() > known;
}

// Returns whether the round's tables differ from those that it began with.
bool NoteTableRanges(const CodeAnalysis& analysis, std::set<AddressRange>& dataRanges) {
    std::set<AddressRange> ranges;
    for (const auto& [address, table] : analysis.JumpTables()) {
        // Lowest matters for a backwards table: with 3 entries at 0x2000 the range runs from
        // 0x1FF8 up to 0x2004.
        ranges.emplace(table.Lowest(), table.Lowest() + 4 * table.count);
        if (table.byteTable != 0) {
            ranges.emplace(table.byteTable, table.byteTable + table.byteTableLength);
        }
    }
    // Compared before the merge, which moves elements out of ranges. The merged set keeps the
    // ranges of earlier rounds, so a round that finds fewer tables than were gathered also counts
    // as different.
    const bool differ = ranges != dataRanges;
    dataRanges.merge(ranges);
    return differ;
}

// Adds to the findings the first thing that calls for another round, and says what it was.
std::optional<std::string_view> FindReasonToRestart(const CodeAnalysis& analysis, EarlierFindings& findings) {
    // The order matters: a later check runs just when the earlier ones found nothing new, so table
    // ranges are not noted from a round already known to rest on misread numbers.
    if (FindCatchContinuations(analysis, findings)) {
        return "analysis: again, with the catch continuations in their functions";
    }
    if (FindNumbersTakenForCode(analysis, findings.rejectedData)) {
        return "analysis: again, without numbers taken for code";
    }
    if (NoteTableRanges(analysis, findings.dataRanges)) {
        return "analysis: again, with the jump tables found";
    }
    return std::nullopt;
}

// Both visitors skip the known function starts, so an address with an owner lies inside that
// function. Addresses without an owner are dropped.
std::map<uint32_t, uint32_t> FindInnerEntries(const CodeAnalysis& analysis) {
    std::map<uint32_t, uint32_t> entries;
    const auto note = [&](uint32_t address) {
        if (const auto owner = analysis.OwnerOf(address)) {
            entries[address] = *owner;
        }
    };
    ForEachPointerInCode(analysis, note);
    ForEachPointerInData(analysis, note);
    return entries;
}

}  // namespace

AnalysisResult AnalyzeGame(const PeImage& image, const AnalysisProgress& progress) {
    const auto report = [&](std::string_view what) {
        // The callback may be empty, and calling an empty std::function throws.
        if (progress) {
            progress(what);
        }
    };
    EarlierFindings findings;
    // The findings outlive the round, but the analysis does not: each round traces the code from
    // the beginning.
    for (uint32_t round = 1;; ++round) {
        CodeAnalysis analysis(image, findings);
        analysis.AddFunction(image.entry, StartReason::kEntry);
        for (bool accepted = true; accepted;) {
            accepted = TryPointers(analysis, findings.rejectedData);
            report("analysis pass");
        }
        TryGaps(analysis);

        // The eighth round does not look for reasons, so the loop ends there even if the findings
        // have not settled.
        const auto restart = round < kMaxRounds ? FindReasonToRestart(analysis, findings) : std::nullopt;
        if (restart) {
            report(*restart);
            continue;
        }
        // Must come before TakeResult, because it still needs the owners and instructions in the
        // analysis.
        auto innerEntries = FindInnerEntries(analysis);
        AnalysisResult result = analysis.TakeResult();
        result.continuations = std::move(innerEntries);
        result.rounds = round;
        return result;
    }
}

}  // namespace vantral
