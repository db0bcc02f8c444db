// The machine as the game is told of it: a Windows of the NT family in US English.
#pragma once

#include <cstdint>

namespace vantral {

// Version 6.2, build 9200.
constexpr uint32_t PlatformGetVersion() { return 0x23F00206; }

struct SystemInfo {
    uint16_t processorArchitecture;
    uint16_t reserved;
    uint32_t pageSize;
    uint32_t minimumApplicationAddress;
    uint32_t maximumApplicationAddress;
    uint32_t activeProcessorMask;
    uint32_t numberOfProcessors;
    uint32_t processorType;
    uint32_t allocationGranularity;
    uint16_t processorLevel;
    uint16_t processorRevision;
};
static_assert(sizeof(SystemInfo) == 36);

SystemInfo PlatformGetSystemInfo();

// GetLocaleInfoA, or with `wide` GetLocaleInfoW. Counts are in characters and include the terminator.
int PlatformGetLocaleInfo(uint32_t type, void* buffer, int count, bool wide);

}  // namespace vantral
