// Finds, makes and leaves the chunks of a RIFF file, by mmio's rules. Each function gives an mmio result.
#pragma once

#include <cstdint>

#include "core/platform/file.h"

namespace vantral {

// Windows' MMCKINFO.
struct ChunkInfo {
    uint32_t id;
    uint32_t size;
    uint32_t type;        // Of a RIFF or LIST chunk: the first four bytes of its data.
    uint32_t dataOffset;  // Just after the id and the size.
    uint32_t flags;
};
static_assert(sizeof(ChunkInfo) == 20);

// Searches from the file's position to the parent's end. A failed search leaves the position as it was.
uint32_t RiffDescend(PlatformFile& file, ChunkInfo& chunk, const ChunkInfo* parent, uint32_t flags);

uint32_t RiffCreateChunk(PlatformFile& file, ChunkInfo& chunk, uint32_t flags);

// Moves behind the chunk. One that was just made gets its true size and its pad byte first.
uint32_t RiffAscend(PlatformFile& file, ChunkInfo& chunk);

}  // namespace vantral
