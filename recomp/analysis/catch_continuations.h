// Finds where the game's catch handlers continue: places inside a function that no instruction jumps to.
#pragma once

#include "recomp/analysis/code_analysis.h"

namespace vantral {

// Reads the compiler's exception records. Returns whether it added anything to the findings.
bool FindCatchContinuations(const CodeAnalysis& analysis, EarlierFindings& findings);

}  // namespace vantral
