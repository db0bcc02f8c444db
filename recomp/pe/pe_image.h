// A game executable as the Windows loader would lay it out: the recompiler's only view of the game.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vantral {

struct PeImageSection {
    std::string name;
    uint32_t va = 0;
    uint32_t virtualSize = 0;
    uint32_t rawSize = 0;

    bool IsText() const { return name == ".text"; }
};

struct PeImage {
    std::vector<uint8_t> image;  // byte i lies at imageBase + i
    uint32_t imageBase = 0;
    uint32_t entry = 0;
    uint32_t timeDateStamp = 0;
    uint32_t sizeOfImage = 0;
    uint32_t codeBegin = 0;
    uint32_t codeEnd = 0;
    std::vector<PeImageSection> sections;
    std::map<uint32_t, std::string> imports;  // slot address to "KERNEL32.dll!ExitProcess" or "A.dll!#23"

    bool InCode(uint32_t address) const { return address >= codeBegin && address < codeEnd; }

    // Outside the image there are no bytes, and reads give 0.
    std::span<const uint8_t> BytesFrom(uint32_t address) const;
    uint8_t ReadU8(uint32_t address) const;
    uint32_t ReadU32(uint32_t address) const;
};

// Truncated data reads as zeros. A file that cannot be laid out at all gives nothing, and a reason.
std::optional<PeImage> LoadPeImage(std::span<const uint8_t> file, std::string& reason);

}  // namespace vantral
