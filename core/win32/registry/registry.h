// The game's registry, kept in Vantral.ini: a section for each key and a line for each value.
#pragma once

#include <atomic>
#include <cstdint>

namespace vantral {

// The game's reads and writes of values. The frame statistics log and reset them.
inline std::atomic<uint32_t> registryReadCount;
inline std::atomic<uint32_t> registryWriteCount;

// Also removes stored values that are known to be damaged.
void RegisterAdvapi32Apis();

}  // namespace vantral
