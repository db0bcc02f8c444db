// Finds the functions and jump tables of a game, without symbols and without running it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "recomp/pe/pe_image.h"

namespace vantral {

// What made an address a function.
enum class StartReason : uint8_t { kEntry, kCall, kData, kImmediate, kGap };

struct FunctionInfo {
    std::set<uint32_t> runStarts;  // every instruction is reached from one of these by falling through
    StartReason reason = StartReason::kCall;
};

struct JumpTable {
    uint32_t address = 0;
    uint32_t count = 0;
    uint32_t byteTable = 0;  // the table of byte indices that selects the entry, or 0
    uint32_t byteTableLength = 0;
    bool backwards = false;  // entry i lies below the address, as in the C library's memmove

    uint32_t EntryAddress(uint32_t index) const {
        return backwards ? address - 4 * index : address + 4 * index;
    }
    uint32_t Lowest() const { return backwards && count > 0 ? EntryAddress(count - 1) : address; }

    // The entries in table order, whatever they point at.
    std::vector<uint32_t> Targets(const PeImage& image) const;
};

struct AnalysisResult {
    std::map<uint32_t, FunctionInfo> functions;
    std::map<uint32_t, JumpTable> jumpTables;
    // Places inside functions through which the game can enter, each with the start of its function.
    std::map<uint32_t, uint32_t> continuations;
    uint32_t rounds = 0;
    uint32_t instructionCount = 0;
};

// Called after every pass and at every restart.
using AnalysisProgress = std::function<void(std::string_view what)>;

// Cannot fail: what it cannot prove to be a function stays unknown.
AnalysisResult AnalyzeGame(const PeImage& image, const AnalysisProgress& progress = {});

}  // namespace vantral
