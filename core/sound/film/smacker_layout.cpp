/*
 * Reads a film's header and its two frame tables, works out where each frame's chunk begins in the
 * file, and later checks one chunk at a time. Read refuses implausible headers and keeps the chunk
 * list, the file's length and track 0's sound format and capacity, which Inspect then measures a
 * frame against. Inspect steps through a chunk's palette and sound pieces in stored order, and a
 * reader that has failed by the end marks the whole frame as damaged.
 */
#include "core/sound/film/smacker_layout.h"

#include <algorithm>

#include "core/sound/stream_bytes.h"

namespace vantral {
namespace {

constexpr int kTrackCount = 7;

struct FileHeader {
    char signature[4];
    uint32_t width;
    uint32_t height;
    uint32_t frameCount;
    int32_t frameRate;
    uint32_t flags;
    uint32_t soundCapacity[kTrackCount];
    uint32_t packedTreeBytes;
    uint32_t treeBytes[4];
    uint32_t soundFormat[kTrackCount];
    uint32_t reserved;
};
static_assert(sizeof(FileHeader) == 104);

// Being bit 0, it masks to exactly 0 or 1 and can be added to the frame count: 10 frames with it
// set have 11 chunks.
constexpr uint32_t kFlagRingFrame = 0x1;
constexpr uint32_t kFrameSizeFlags = 0x3;
constexpr uint8_t kTypePalette = 0x1;
// Track n has this bit shifted left by n, so track 6 has 0x80, the top of the type byte.
constexpr uint8_t kTypeTrack0 = 0x2;

constexpr uint32_t kSoundPacked = 0x80000000;
constexpr uint32_t kSoundPresent = 0x40000000;
constexpr uint32_t kSound16Bit = 0x20000000;
constexpr uint32_t kSoundStereo = 0x10000000;
constexpr uint32_t kSoundUnsupportedCodec = 0x0C000000;

// Sound is padded to a multiple of this, which the header's capacity need not allow for.
constexpr uint32_t kSoundAlignment = 4;

// These limits lie far beyond any real film.
constexpr uint32_t kMaxSide = 4096;
constexpr uint32_t kMaxFrames = 1 << 20;
constexpr uint32_t kMaxPieceBytes = 32 << 20;

bool IsValidSide(uint32_t side) { return side > 0 && side <= kMaxSide; }

bool IsPlausible(const FileHeader& header) {
    for (int track = 0; track < kTrackCount; ++track) {
        if ((header.soundFormat[track] & kSoundPresent) != 0 &&
            header.soundCapacity[track] > kMaxPieceBytes) {
            return false;
        }
    }
    return IsValidSide(header.width) && IsValidSide(header.height) && header.frameCount > 0 &&
           header.frameCount <= kMaxFrames && header.packedTreeBytes <= kMaxPieceBytes &&
           std::ranges::max(header.treeBytes) <= kMaxPieceBytes;
}

// Lowest bit first. Like its ByteReader, it gives zeros after the end.
class BitReader {
public:
    explicit BitReader(ByteReader& bytes) : bytes_(bytes) {}

    bool Bit() {
        // A byte is fetched only when its first bit is asked for, so the shared reader fails only
        // if a bit that was needed is missing.
        if (position_ % 8 == 0) {
            byte_ = bytes_.U8();
        }
        return (byte_ >> (position_++ % 8) & 1) != 0;
    }

    void Skip(int count) {
        for (int skipped = 0; skipped < count; ++skipped) {
            Bit();
        }
    }

private:
    ByteReader& bytes_;
    uint8_t byte_ = 0;
    uint32_t position_ = 0;
};

// A Huffman tree of bytes, if it is there, and its end mark.
bool SkipSoundTree(BitReader& bits) {
    // 256 leaves need 255 branches, 511 nodes in all. A larger tree leaves the count above zero
    // and is refused.
    constexpr int kMaxNodes = 511;
    // Counts the subtrees still to come. A 1 bit is a branch, which swaps one subtree for two, and
    // a 0 bit is a leaf with its eight-bit value. A branch with two leaves takes the count from 1
    // to 2, 1 and 0.
    int unread = bits.Bit() ? 1 : 0;
    for (int nodes = 0; unread > 0 && nodes < kMaxNodes; ++nodes) {
        if (bits.Bit()) {
            ++unread;
        } else {
            bits.Skip(8);
            --unread;
        }
    }
    bits.Skip(1);
    return unread == 0;
}

bool IsSafeSound(ByteSpan sound, uint32_t format, uint32_t capacity) {
    if ((format & kSoundPresent) == 0 || (format & kSoundUnsupportedCodec) != 0) {
        return false;
    }
    // Rounds up, so 10 becomes 12. The sum cannot overflow, as IsPlausible has capped the capacity
    // of a track marked present.
    const uint32_t room = (capacity + kSoundAlignment - 1) / kSoundAlignment * kSoundAlignment;
    if ((format & kSoundPacked) == 0) {
        return sound.size() <= room;
    }
    const uint32_t bytesPerFrame =
        ((format & kSound16Bit) != 0 ? 2 : 1) * ((format & kSoundStereo) != 0 ? 2 : 1);
    ByteReader reader(sound);
    const uint32_t unpackedBytes = reader.U32();
    BitReader bits(reader);
    if (unpackedBytes == 0 || unpackedBytes > room || !bits.Bit()) {
        return false;
    }
    // The format is repeated, and then each byte of a frame has a tree.
    bits.Skip(2);
    for (uint32_t tree = 0; tree < bytesPerFrame; ++tree) {
        if (!SkipSoundTree(bits)) {
            return false;
        }
    }
    // Past the end the bits read as zeros, which look like absent trees, so only the reader can
    // tell that the data ran out.
    return reader.Ok();
}

}  // namespace

std::optional<SmackerLayout> SmackerLayout::Read(std::FILE* stream) {
    const auto header = ByteReader(ReadBytes(stream, sizeof(FileHeader))).Read<FileHeader>();
    if (!IsPlausible(header)) {
        return std::nullopt;
    }
    const uint32_t chunkCount = header.frameCount + (header.flags & kFlagRingFrame);
    const Bytes sizes = ReadBytes(stream, chunkCount * sizeof(uint32_t));
    const Bytes types = ReadBytes(stream, chunkCount);
    // The packed trees follow the two tables, and the first chunk follows them. The position must
    // be taken before the seek to the end.
    off_t offset = ftello(stream) + header.packedTreeBytes;
    if (types.size() < chunkCount || fseeko(stream, 0, SEEK_END) != 0) {
        return std::nullopt;
    }

    SmackerLayout layout;
    layout.pictureSize_ = {static_cast<int32_t>(header.width), static_cast<int32_t>(header.height)};
    layout.fileSize_ = ftello(stream);
    layout.soundFormat_ = header.soundFormat[0];
    layout.soundCapacity_ = header.soundCapacity[0];
    ByteReader sizeReader(sizes);
    for (const uint8_t type : types) {
        const uint32_t size = sizeReader.U32() & ~kFrameSizeFlags;
        layout.chunks_.push_back({offset, size, type});
        offset += size;
    }
    return layout;
}

SmackerLayout::Contents SmackerLayout::Inspect(std::FILE* stream, uint32_t frame) const {
    const Chunk& chunk = chunks_[frame];
    if (chunk.size > kMaxPieceBytes || chunk.offset + chunk.size > fileSize_ ||
        fseeko(stream, chunk.offset, SEEK_SET) != 0) {
        return Contents::kDamaged;
    }
    const Bytes bytes = ReadBytes(stream, chunk.size);
    ByteReader reader(bytes);

    // Each piece's length includes the length itself, so one that is too small wraps and fails the reader.
    if ((chunk.type & kTypePalette) != 0) {
        // The length byte counts in fours, itself included: 3 means 12 bytes, of which 11 are
        // left.
        reader.Skip(reader.U8() * 4U - 1);
    }
    Contents contents = Contents::kPicture;
    for (int track = 0; track < kTrackCount; ++track) {
        if ((chunk.type & (kTypeTrack0 << track)) != 0) {
            const ByteSpan sound = reader.Take(reader.U32() - sizeof(uint32_t));
            if (track == 0 && IsSafeSound(sound, soundFormat_, soundCapacity_)) {
                contents = Contents::kPictureAndSound;
            }
        }
    }
    return reader.Ok() ? contents : Contents::kDamaged;
}

}  // namespace vantral
