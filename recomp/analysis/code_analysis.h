// One round of function discovery: traces functions, claims their bytes, and tries addresses that might be
// functions without leaving a mark when they are not.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "recomp/analysis/analysis.h"
#include "recomp/x86/flow.h"

namespace vantral {

using AddressRange = std::pair<uint32_t, uint32_t>;  // begin and end

// What a round found out too late to act on, and the next one starts from.
struct EarlierFindings {
    std::set<AddressRange> dataRanges;                     // jump tables and their byte tables
    std::set<uint32_t> rejectedData;                       // numbers that only look like function pointers
    std::map<uint32_t, std::vector<uint32_t>> catchRoots;  // a function's catch continuations
    std::set<uint32_t> catchContinuations;
};

struct KnownInstruction : TracedInstruction {
    std::optional<uint32_t> owner;  // the function that claimed it first; none after a failed candidate
};

class CodeAnalysis {
public:
    CodeAnalysis(const PeImage& image, EarlierFindings findings);

    // Adds a function that is certainly one, with all that it calls.
    void AddFunction(uint32_t address, StartReason reason);

    // Adds it only if the bytes before it look like the end of a function and all its code traces cleanly.
    bool TryCandidate(uint32_t address, StartReason reason);

    const PeImage& Image() const { return image_; }
    const std::map<uint32_t, FunctionInfo>& Functions() const { return functions_; }
    const std::map<uint32_t, JumpTable>& JumpTables() const { return jumpTables_; }
    bool IsFunction(uint32_t address) const { return functions_.contains(address); }

    // Anything decoded in this round, owned or not. The pointers stay valid.
    const KnownInstruction* InstructionAt(uint32_t address) const;
    const KnownInstruction* InstructionEndingAt(uint32_t address) const;
    std::vector<const KnownInstruction*> InstructionsByAddress() const;

    std::optional<uint32_t> OwnerOf(uint32_t address) const;
    bool IsClaimed(uint32_t address) const { return byteOwner_[address - image_.codeBegin] != kUnclaimed; }
    const KnownInstruction* ClaimantOf(uint32_t address) const;

    AnalysisResult TakeResult();

private:
    // Any other value of a byte's owner is the address of an instruction.
    static constexpr uint32_t kUnclaimed = 0;
    static constexpr uint32_t kData = 1;

    // All that was added since the current candidate was begun.
    struct Journal {
        std::vector<uint32_t> bytes;
        std::vector<KnownInstruction*> owned;
        std::vector<uint32_t> functions;
        std::vector<uint32_t> jumpTables;
        bool faulty = false;  // something was met that real code does not have
    };

    bool CanStartFunction(uint32_t address) const;
    void Enqueue(uint32_t address, StartReason reason);
    void Trace(uint32_t start);
    void TraceRun(uint32_t start, uint32_t address, std::vector<uint32_t>& pending);
    KnownInstruction* Decode(uint32_t address);
    void Claim(KnownInstruction& insn, uint32_t function);
    void FollowJumpTable(const TracedInstruction& jump, std::vector<uint32_t>& pending);
    void Undo();

    const PeImage& image_;
    const EarlierFindings findings_;
    std::deque<KnownInstruction> instructions_;
    std::vector<KnownInstruction*> instructionAt_;  // this and the next: one for each byte of the code
    std::vector<uint32_t> byteOwner_;
    std::map<uint32_t, FunctionInfo> functions_;
    std::map<uint32_t, JumpTable> jumpTables_;
    std::deque<uint32_t> queue_;
    Journal journal_;
};

// Whether another function may begin right after the instruction.
bool EndsFunction(const TracedInstruction& insn);

// The bytes with which compilers fill the room between functions.
bool IsPadding(uint8_t byte);

}  // namespace vantral
