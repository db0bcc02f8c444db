// The installer's list of files, and its list of the places where their bytes lie.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "setup/inno/container.h"

namespace vantral {

// Stands in the header's strings for every character beyond ASCII.
constexpr char kNotAscii = 1;

struct InnoDataEntry {
    uint32_t startOffset = 0;     // of the chunk, from the start of the file data
    uint64_t chunkSuboffset = 0;  // of the bytes, in the chunk's contents
    uint64_t fileSize = 0;
    uint64_t chunkSize = 0;  // as stored
    bool callsTransformed = false;
    bool encrypted = false;
    bool compressed = false;
};

struct InnoFileEntry {
    std::string destName;
    std::string afterInstall;  // calls into the installer's script, which tell how files were split
    std::string beforeInstall;
    std::optional<InnoDataEntry> data;
};

std::vector<InnoFileEntry> ParseInnoHeader(const InnoSetupData& setupData);

}  // namespace vantral
