/*
 * Finds the places where a function goes on after a catch handler, which the handler returns as a
 * number instead of jumping to. The search follows the C++ exception data: a pushed stub address
 * leads to a record, the record to its try blocks and handlers, and the handler's code to the
 * constants that it returns. Each one that the pushing function does not own yet is added to the
 * findings as a root of that function. The result tells the caller whether another round of
 * analysis has something new to use.
 */
#include "recomp/analysis/catch_continuations.h"

#include <algorithm>

#include "recomp/x86/opcodes.h"

namespace vantral {
namespace {

// A function with try blocks pushes the address of a stub: mov eax, <its record>; jmp <the frame handler>.
constexpr uint32_t kStubRecord = 1;
// The mov takes five bytes, its operand starting at 1, so the jmp stands at 5 and the stub ends at
// 10.
constexpr uint32_t kStubJump = 5;
constexpr uint32_t kStubSize = 10;

constexpr uint32_t kRecordMagic = 0x19930520;
constexpr uint32_t kRecordVersionBits = 0xF;
constexpr uint32_t kRecordTryCount = 12;
constexpr uint32_t kRecordTryMap = 16;
constexpr uint32_t kRecordSize = 20;
constexpr uint32_t kTryHandlerCount = 12;
constexpr uint32_t kTryHandlers = 16;
constexpr uint32_t kTrySize = 20;
constexpr uint32_t kHandlerCode = 12;
constexpr uint32_t kHandlerSize = 16;

// These limits keep bytes that merely look like a record from causing very long walks.
constexpr uint32_t kMaxTryBlocks = 256;
constexpr uint32_t kMaxHandlers = 64;
constexpr size_t kMaxHandlerInstructions = 4096;

// The whole range must fit in one section that is not text. The sums are 64 bits wide, so that an
// address near the top, such as 0xFFFFFFF8 with size 20, does not wrap round and pass.
bool LiesInData(const PeImage& image, uint32_t address, uint32_t size) {
    return std::any_of(image.sections.begin(), image.sections.end(), [&](const PeImageSection& section) {
        return !section.IsText() && address >= section.va &&
               uint64_t{address} + size <= uint64_t{section.va} + section.virtualSize;
    });
}

std::optional<uint32_t> PushedExceptionRecord(const PeImage& image, const X86Instruction& insn) {
    if (insn.mnemonic != "push" || !insn.operands[0].IsImmediate()) {
        return std::nullopt;
    }
    const uint32_t stub = insn.operands[0].Value();
    // The stub's bounds are checked before its bytes are read, and the record's below before its
    // fields.
    if (!image.InCode(stub) || !image.InCode(stub + kStubSize) || image.ReadU8(stub) != opcode::kMovEax ||
        image.ReadU8(stub + kStubJump) != opcode::kJmp) {
        return std::nullopt;
    }
    const uint32_t record = image.ReadU32(stub + kStubRecord);
    // The low four bits are masked off, so a record that begins with 0x19930522 passes as well as
    // one with 0x19930520.
    if (!LiesInData(image, record, kRecordSize) ||
        (image.ReadU32(record) & ~kRecordVersionBits) != kRecordMagic ||
        image.ReadU32(record + kRecordTryCount) > kMaxTryBlocks) {
        return std::nullopt;
    }
    return record;
}

// Goes from the record to the array of try blocks, and from each block to its array of handlers.
// Block 2 lies 40 bytes into the first array; the code address of handler 1 lies 16 + 12 = 28
// bytes into the second.
std::vector<uint32_t> CatchHandlers(const PeImage& image, uint32_t record) {
    std::vector<uint32_t> handlers;
    for (uint32_t block = 0; block < image.ReadU32(record + kRecordTryCount); ++block) {
        const uint32_t entry = image.ReadU32(record + kRecordTryMap) + block * kTrySize;
        const uint32_t count = image.ReadU32(entry + kTryHandlerCount);
        // An implausible count drops this block alone; the other blocks are still read.
        if (count > kMaxHandlers) {
            continue;
        }
        for (uint32_t index = 0; index < count; ++index) {
            const uint32_t handler = image.ReadU32(entry + kTryHandlers) + index * kHandlerSize;
            handlers.push_back(image.ReadU32(handler + kHandlerCode));
        }
    }
    return handlers;
}

// A handler ends by returning the address at which its function goes on: mov eax, <address>; ret.
bool ReturnsConstant(const CodeAnalysis& analysis, const X86Instruction& insn) {
    const KnownInstruction* next = analysis.InstructionAt(insn.End());
    return insn.mnemonic == "mov" && insn.operands[0].IsRegister(Register::kEax) &&
           insn.operands[1].IsImmediate() && next != nullptr && next->flow == FlowKind::kReturn;
}

// Walks through the handler's code from a list of pending addresses, because a handler can have
// several ways out, each with its own constant. The visited set ends loops and also bounds the
// walk. The same constant may appear twice; AddContinuation sorts that out.
std::vector<uint32_t> ConstantsReturnedBy(const CodeAnalysis& analysis, uint32_t handler) {
    std::vector<uint32_t> constants;
    std::vector<uint32_t> pending = {handler};
    std::set<uint32_t> visited;
    while (!pending.empty() && visited.size() < kMaxHandlerInstructions) {
        const KnownInstruction* insn = analysis.InstructionAt(pending.back());
        pending.pop_back();
        if (insn == nullptr || !visited.insert(insn->address).second) {
            continue;
        }
        if (ReturnsConstant(analysis, *insn)) {
            constants.push_back(insn->operands[1].Value());
        }
        if (insn->flow == FlowKind::kBranch || insn->flow == FlowKind::kDirectJump) {
            pending.push_back(insn->target);
        }
        // An indirect jump names no single place to go on, so that path ends there.
        if (!EndsFunction(*insn) && insn->flow != FlowKind::kIndirectJump) {
            pending.push_back(insn->End());
        }
    }
    return constants;
}

// Returns false for a continuation already known to this parent. Without that, finding the same
// one in each round would keep asking for another.
bool AddContinuation(uint32_t parent, uint32_t continuation, EarlierFindings& findings) {
    std::vector<uint32_t>& roots = findings.catchRoots[parent];
    if (std::find(roots.begin(), roots.end(), continuation) != roots.end()) {
        return false;
    }
    roots.push_back(continuation);
    findings.catchContinuations.insert(continuation);
    return true;
}

}  // namespace

bool FindCatchContinuations(const CodeAnalysis& analysis, EarlierFindings& findings) {
    const PeImage& image = analysis.Image();
    bool added = false;
    for (const KnownInstruction* insn : analysis.InstructionsByAddress()) {
        // The instruction needs an owner, since that function becomes the parent of the
        // continuations.
        const auto record = insn->owner ? PushedExceptionRecord(image, *insn) : std::nullopt;
        if (!record) {
            continue;
        }
        for (const uint32_t handler : CatchHandlers(image, *record)) {
            for (const uint32_t continuation : ConstantsReturnedBy(analysis, handler)) {
                // A continuation that the function already owns needs no root, which is the
                // expected state once an earlier round has added it. Constants that do not point
                // into the code are dropped.
                if (image.InCode(continuation) && analysis.OwnerOf(continuation) != insn->owner) {
                    added |= AddContinuation(*insn->owner, continuation, findings);
                }
            }
        }
    }
    return added;
}

}  // namespace vantral
