// Works out how large a switch statement's table is from the instructions before its jump.
#pragma once

#include <cstdint>

#include "recomp/analysis/code_analysis.h"

namespace vantral {

// No table has more entries, whatever its bound claims. The game's are far smaller.
constexpr uint32_t kMaxJumpTableEntries = 4096;

JumpTable MeasureJumpTable(const CodeAnalysis& analysis, const TracedInstruction& jump);

}  // namespace vantral
