// Writes rc_game.c: one C function for each function of the game, and the tables that the core binds.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <vector>

#include "recomp/analysis/analysis.h"
#include "recomp/pe/pe_image.h"

namespace vantral {

// The places at which the core changes the game, and which the generated code must therefore not bypass.
struct GeneratorConfig {
    std::set<uint32_t> hooked;      // function starts, called only through the runtime
    std::set<uint32_t> patchSites;  // calls whose target is read from the game's memory
};

// What a byte of the code range belongs to. A short function has no room for the core's 5-byte jump.
enum class Coverage : uint8_t { kNone, kFirstByte, kLaterByte, kShortFirstByte, kShortLaterByte };

struct DataRead {
    uint32_t address = 0;
    uint32_t size = 0;
};

struct GeneratorReport {
    uint32_t recompiled = 0;
    uint32_t total = 0;
    uint32_t continuationEntries = 0;
    uint32_t codeStart = 0;
    std::vector<Coverage> coverage;         // one for each byte from codeStart on
    std::vector<DataRead> dataReads;        // code bytes that the game reads as data
    std::vector<uint32_t> pushedAddresses;  // code addresses that the game uses as numbers
};

// Called after every 1024th function.
using GenerateProgress = std::function<void(uint32_t done, uint32_t total)>;

// Gives nothing when the stream failed.
std::optional<GeneratorReport> GenerateModule(const PeImage& image, const AnalysisResult& analysis,
                                              const GeneratorConfig& config, std::ostream& out,
                                              const GenerateProgress& progress = {});

}  // namespace vantral
