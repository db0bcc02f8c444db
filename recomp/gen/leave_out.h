// Removes the recompiled instructions from the copy of the game's code that is installed.
#pragma once

#include <cstdint>
#include <span>

#include "recomp/gen/module_writer.h"

namespace vantral {

// Counts of bytes. One that several rules keep counts once.
struct LeaveOutStats {
    uint32_t instructionBytes = 0;
    uint32_t leftOut = 0;
    uint32_t keptHooks = 0;
    uint32_t keptPatchSites = 0;
    uint32_t keptShortFunctions = 0;
    uint32_t keptData = 0;
};

// Overwrites every recompiled instruction in the section with HLT, but for the bytes that the game or the
// core still reads.
LeaveOutStats LeaveOriginalCodeOut(const GeneratorReport& report, const GeneratorConfig& config,
                                   uint32_t sectionAddress, std::span<uint8_t> section);

}  // namespace vantral
