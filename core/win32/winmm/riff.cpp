/*
 * Walks and writes RIFF chunks straight on the file, with the file's position as the only cursor.
 * RiffDescend enters an existing chunk and RiffCreateChunk starts a new one; RiffAscend leaves
 * either. The dirty flag in the caller's ChunkInfo links the last two: it tells RiffAscend that
 * the size in the header is provisional. Nested new chunks must therefore be left from the inside
 * out, each with the file at the end of its data.
 */
#include "core/win32/winmm/riff.h"

#include <algorithm>
#include <optional>

#include "common/byte_writer.h"
#include "core/win32/winmm/results.h"

namespace vantral {
namespace {

// The letters "RIFF" and, below, "LIST", read as little-endian words.
constexpr uint32_t kRiffId = 0x46464952;
constexpr uint32_t kListId = 0x5453494C;
constexpr uint32_t kHeaderSize = 8;

// The last two flags say what to find, and also what to create.
constexpr uint32_t kMmioFindChunk = 0x10;
constexpr uint32_t kMmioRiff = 0x20;
constexpr uint32_t kMmioList = 0x40;
constexpr uint32_t kMmioDirty = 0x10000000;

bool HasType(uint32_t id) { return id == kRiffId || id == kListId; }

// In 64 bits, so that a size near 4 GB cannot wrap round to an earlier chunk.
uint64_t EndOf(const ChunkInfo& chunk) { return uint64_t{chunk.dataOffset} + chunk.size + chunk.size % 2; }

std::optional<uint64_t> Position(PlatformFile& file) {
    return PlatformSeekFile(file, 0, SeekOrigin::kCurrent);
}

bool MoveTo(PlatformFile& file, uint64_t position) {
    return PlatformSeekFile(file, static_cast<int64_t>(position), SeekOrigin::kBegin).has_value();
}

bool ReadWord(PlatformFile& file, uint32_t& word) {
    uint32_t bytesRead = 0;
    return PlatformReadFile(file, &word, sizeof word, bytesRead) && bytesRead == sizeof word;
}

bool WriteAt(PlatformFile& file, uint64_t position, const ByteWriter& bytes) {
    uint32_t bytesWritten = 0;
    return MoveTo(file, position) && PlatformWriteFile(file, bytes.View().data(), bytes.Size(), bytesWritten);
}

// Leaves the file behind the header, and behind the type if there is one.
std::optional<ChunkInfo> ReadHeader(PlatformFile& file, uint64_t position) {
    ChunkInfo chunk{};
    // The cast loses nothing, because RiffDescend stops before a header that would reach beyond 32
    // bits.
    chunk.dataOffset = static_cast<uint32_t>(position + kHeaderSize);
    const bool whole = MoveTo(file, position) && ReadWord(file, chunk.id) && ReadWord(file, chunk.size) &&
                       (!HasType(chunk.id) || ReadWord(file, chunk.type));
    return whole ? std::optional(chunk) : std::nullopt;
}

// If both flags are set, LIST wins.
uint32_t IdFor(uint32_t flags, uint32_t plainId) {
    if ((flags & kMmioList) != 0) {
        return kListId;
    }
    return (flags & kMmioRiff) != 0 ? kRiffId : plainId;
}

// With data at 20 and the end at 25, the size is 5: it is written at 16, just before the data, and
// a pad byte goes to 25. A size that was right from the start is not written again.
bool FinishChunk(PlatformFile& file, ChunkInfo& chunk, uint64_t end) {
    const auto size = static_cast<uint32_t>(end - chunk.dataOffset);
    if (size != chunk.size) {
        chunk.size = size;
        if (!WriteAt(file, uint64_t{chunk.dataOffset} - sizeof size, ByteWriter().U32(size))) {
            return false;
        }
    }
    return size % 2 == 0 || WriteAt(file, end, ByteWriter().U8(0));
}

}  // namespace

uint32_t RiffDescend(PlatformFile& file, ChunkInfo& chunk, const ChunkInfo* parent, uint32_t flags) {
    const std::optional<uint64_t> start = Position(file);
    if (!start) {
        return kMmioChunkNotFound;
    }
    // An id or a type of 0 matches any.
    const uint32_t id = IdFor(flags, (flags & kMmioFindChunk) != 0 ? chunk.id : 0);
    const uint32_t type = (flags & (kMmioRiff | kMmioList)) != 0 ? chunk.type : 0;
    // Without a parent, the search is bounded only by the 32-bit offsets and the end of the file.
    const uint64_t parentEnd = parent != nullptr ? uint64_t{parent->dataOffset} + parent->size : UINT32_MAX;
    uint64_t position = *start;
    // A whole header must fit: if the parent ends at 36, the last place to look is 28.
    while (position + kHeaderSize <= std::min<uint64_t>(parentEnd, UINT32_MAX)) {
        const std::optional<ChunkInfo> found = ReadHeader(file, position);
        if (!found) {
            break;
        }
        if ((id == 0 || id == found->id) && (type == 0 || type == found->type)) {
            // Also clears the dirty flag, so that RiffAscend will not rewrite the header of a
            // chunk that was only found.
            chunk = *found;
            return kMmNoError;
        }
        // Skips the data, and so any chunks nested in it. Even an empty chunk moves the position
        // on by 8, so the loop ends.
        position = EndOf(*found);
    }
    MoveTo(file, *start);
    return kMmioChunkNotFound;
}

uint32_t RiffCreateChunk(PlatformFile& file, ChunkInfo& chunk, uint32_t flags) {
    const std::optional<uint64_t> start = Position(file);
    if (!start) {
        return kMmioCannotSeek;
    }
    chunk.id = IdFor(flags, chunk.id);
    chunk.dataOffset = static_cast<uint32_t>(*start + kHeaderSize);
    chunk.flags = kMmioDirty;
    ByteWriter header;
    // The size is whatever the caller expects for now; RiffAscend puts the true one in its place.
    header.U32(chunk.id).U32(chunk.size);
    if (HasType(chunk.id)) {
        header.U32(chunk.type);
    }
    if (!WriteAt(file, *start, header)) {
        MoveTo(file, *start);
        return kMmioCannotWrite;
    }
    return kMmNoError;
}

uint32_t RiffAscend(PlatformFile& file, ChunkInfo& chunk) {
    if ((chunk.flags & kMmioDirty) != 0) {
        // The position counts as the end of the data, so a caller that has sought backwards must
        // return there first.
        const std::optional<uint64_t> end = Position(file);
        if (!end) {
            return kMmioCannotSeek;
        }
        if (!FinishChunk(file, chunk, *end)) {
            return kMmioCannotWrite;
        }
        // Leaving the chunk again then only moves the file and does not measure it anew.
        chunk.flags &= ~kMmioDirty;
    }
    return MoveTo(file, EndOf(chunk)) ? kMmNoError : kMmioCannotSeek;
}

}  // namespace vantral
