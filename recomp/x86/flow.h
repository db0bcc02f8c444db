// How control leaves an instruction, and where to.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "recomp/pe/pe_image.h"
#include "recomp/x86/instruction.h"

namespace vantral {

enum class FlowKind : uint8_t {
    kPlain,
    kReturn,
    kStop,
    kDirectCall,
    kSlotCall,  // through a word at a fixed address, such as an import slot
    kIndirectCall,
    kDirectJump,
    kSlotJump,
    kTableJump,
    kIndirectJump,
    kBranch,  // conditional jumps and loops
};

struct TracedInstruction : X86Instruction {
    FlowKind flow = FlowKind::kPlain;
    uint32_t target = 0;  // of a slot or table, its address
};

TracedInstruction ClassifyFlow(const X86Instruction& insn);

// Gives nothing outside the code range, and for bytes that are no instruction.
std::optional<TracedInstruction> DecodeAt(const PeImage& image, uint32_t address);

bool IsNoReturnImport(std::string_view import);

// Whether control can go on to the bytes after the instruction.
bool FallsThrough(const PeImage& image, const TracedInstruction& insn);

}  // namespace vantral
