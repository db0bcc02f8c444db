// A Windows DLL laid out in executable memory and relocated, with its imports still to be bound.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/game_image.h"
#include "core/platform/virtual_memory.h"

namespace vantral {

struct ExecutableMemoryDeleter {
    void operator()(uint8_t* memory) const { PlatformFreeExecutable(memory); }
};

// Every address in it has been checked to lie inside the image.
struct LibraryImage {
    std::unique_ptr<uint8_t, ExecutableMemoryDeleter> base;
    uint32_t size = 0;
    uint32_t entryRva = 0;  // 0 for none.
    std::vector<GameImport> imports;

    // A function that is forwarded to another library is left out.
    std::map<uint32_t, void*> exportsByOrdinal;
    std::map<std::string, void*, std::less<>> exportsByName;
};

// The reason for a refusal completes the sentence "... cannot be used: ".
std::optional<LibraryImage> MapLibrary(ByteSpan file, std::string& reason);

}  // namespace vantral
