// What the process has mapped, and whether a pointer from the game can be used.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace vantral {

struct MemoryRegion {
    uint32_t start;
    uint32_t end;
    int protection;  // PROT_READ, PROT_WRITE and PROT_EXEC.
    bool isMainStack;
};

// The kernel's list, in address order; nothing when it cannot be read.
std::optional<std::vector<MemoryRegion>> ReadMemoryMap();

// Answers from a cached list, which is read again when `refresh` says so or after MemoryMapChanged.
std::optional<MemoryRegion> MemoryMapQuery(uint32_t address, bool refresh);
void MemoryMapChanged();

enum class MemoryAccess { kRead, kWrite, kExecute };

bool PlatformCheckMemory(const void* address, uint32_t size, MemoryAccess access = MemoryAccess::kRead);

}  // namespace vantral
