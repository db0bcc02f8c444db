// A game executable reduced to what running it takes: its sections and its imports.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/byte_reader.h"

namespace vantral {

// What a game-data record can hold. The tables of a damaged file may overlap, and so claim gigabytes.
constexpr size_t kMostSections = 16;
constexpr size_t kMostImports = 4096;
constexpr size_t kLongestImportName = UINT8_MAX;

struct GameSection {
    uint32_t rva = 0;
    Bytes bytes;       // Without trailing zeros.
    std::string name;  // A game-data record does not keep it.
};

struct GameImport {
    uint32_t iatRva = 0;   // The slot that receives the handler's address.
    uint16_t ordinal = 0;  // 0 for an import by name.
    std::string dll;
    std::string name;

    bool operator==(const GameImport&) const = default;
};

struct GameImage {
    uint32_t timeDateStamp = 0;
    uint32_t sizeOfImage = 0;
    std::vector<GameSection> sections;
    std::vector<GameImport> imports;
};

// What to make of a list of functions that runs out of the image before its closing zero.
enum class UnendedList { kAccept, kRefuse };

// Follows the import tables of an image that is laid out in `memory`. False when they leave it, or
// list too many imports.
bool ReadImports(ByteSpan memory, uint32_t directory, UnendedList unended, std::vector<GameImport>& imports);

// Accepts only Rainbow Six v1.04, or with `missionPack` only Eagle Watch. The reason for a refusal
// completes the sentence "... cannot be used: ".
std::optional<GameImage> ReadGameExe(ByteSpan file, bool missionPack, std::string& reason);

}  // namespace vantral
