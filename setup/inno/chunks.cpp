#include "setup/inno/chunks.h"

#include <algorithm>
#include <utility>

namespace vantral {
namespace {

constexpr std::string_view kChunkSignature = "zlb\x1A";
constexpr uint8_t kLastLzma2Property = 0x28;
constexpr size_t kStep = LzmaStream::kStep;

// Several times the whole game.
constexpr uint32_t kMaxChunkContents = 2U << 30;

// So that they compress better, the installer made the targets of x86 CALL and JMP instructions
// absolute. It worked in blocks of 64 KiB, and left alone an instruction that lay across two.
void UndoCallTransformation(Bytes& code) {
    constexpr uint8_t kCall = 0xE8;
    constexpr uint8_t kJump = 0xE9;
    constexpr size_t kLength = 5;
    constexpr size_t kBlock = 0x10000;
    constexpr uint32_t kLow24 = 0xFFFFFF;
    constexpr uint32_t kSign24 = 0x800000;

    for (size_t position = 0; position + kLength <= code.size();) {
        if ((code[position] != kCall && code[position] != kJump) || position % kBlock > kBlock - kLength) {
            ++position;
            continue;
        }
        uint8_t* operand = &code[position + 1];
        const uint32_t absolute = ByteReader(code, position + 1).U32();
        const uint32_t top = absolute & ~kLow24;
        position += kLength;
        if (top == 0 || top == ~kLow24) {
            const uint32_t low = (absolute - position) & kLow24;
            const uint32_t relative = low | ((low & kSign24) != 0 ? top ^ ~kLow24 : top);
            std::memcpy(operand, &relative, sizeof relative);
        }
    }
}

// Capped so that the sum cannot wrap; an end beyond the cap is refused when it is read.
uint64_t EndInChunk(const InnoDataEntry& entry) {
    return std::min<uint64_t>(entry.chunkSuboffset, kMaxChunkContents) +
           std::min<uint64_t>(entry.fileSize, kMaxChunkContents);
}

}  // namespace

ChunkReader::ChunkReader(const InstallerFile& installer, uint32_t fileDataOffset,
                         std::span<const InnoOutputFile> files)
    : installer_(installer), fileDataOffset_(fileDataOffset) {
    for (const InnoOutputFile& file : files) {
        for (const InnoPiece& piece : file.pieces) {
            uint64_t& end = chunkEnds_[piece.data.startOffset];
            end = std::max(end, EndInChunk(piece.data));
        }
    }
}

Bytes ChunkReader::Read(const InnoDataEntry& entry) {
    const uint64_t chunkOffset = uint64_t{fileDataOffset_} + entry.startOffset;
    const std::optional<Bytes> signature = installer_.TryRead(chunkOffset, kChunkSignature.size());
    if (!signature || AsText(*signature) != kChunkSignature) {
        throw InnoError("a file in the installer is not where it should be");
    }
    if (entry.encrypted) {
        throw InnoError("the installer is encrypted");
    }
    if (entry.fileSize == 0) {
        return {};
    }
    const uint64_t storedOffset = chunkOffset + kChunkSignature.size();
    // Capped so that the sum cannot wrap; it is still past the end.
    const uint64_t suboffset = std::min(entry.chunkSuboffset, installer_.Size());
    Bytes bytes = entry.compressed ? ReadCompressed(entry, storedOffset)
                                   : installer_.Read(storedOffset + suboffset, entry.fileSize);
    if (entry.callsTransformed) {
        UndoCallTransformation(bytes);
    }
    return bytes;
}

Bytes ChunkReader::ReadCompressed(const InnoDataEntry& entry, uint64_t storedOffset) {
    if (!stream_ || cachedChunk_ != entry.startOffset) {
        Bytes stored = installer_.Read(storedOffset, entry.chunkSize);
        const bool isLzma2 = ByteReader(stored).U8() <= kLastLzma2Property;
        stream_.emplace(isLzma2 ? LzmaStream::Method::kLzma2 : LzmaStream::Method::kLzma1, std::move(stored),
                        LargestDictionary(entry));
        cachedChunk_ = entry.startOffset;
        steps_.assign(1, {});
    }
    if (entry.fileSize > kMaxChunkContents || entry.chunkSuboffset > kMaxChunkContents - entry.fileSize) {
        throw InnoError(kNotUnpackedText);
    }
    DecodeUpTo(entry.chunkSuboffset + entry.fileSize);

    Bytes bytes;
    bytes.reserve(entry.fileSize);
    while (bytes.size() < entry.fileSize) {
        const uint64_t position = entry.chunkSuboffset + bytes.size();
        const ByteSpan rest = ByteSpan(steps_[position / kStep]).subspan(position % kStep);
        const ByteSpan wanted = rest.first(std::min(rest.size(), entry.fileSize - bytes.size()));
        bytes.insert(bytes.end(), wanted.begin(), wanted.end());
    }
    return bytes;
}

uint32_t ChunkReader::LargestDictionary(const InnoDataEntry& entry) const {
    const auto chunk = chunkEnds_.find(entry.startOffset);
    const uint64_t end = std::max(EndInChunk(entry), chunk == chunkEnds_.end() ? 0 : chunk->second);
    return static_cast<uint32_t>(std::min<uint64_t>(end, kMaxChunkContents));
}

void ChunkReader::DecodeUpTo(uint64_t end) {
    // Asking for one byte more makes the decoder check the stream's end, if the file is its last.
    for (bool hasMore = true; hasMore && DecodedSize() <= end;) {
        if (steps_.back().size() == kStep) {
            steps_.emplace_back();
        }
        const size_t room = kStep - steps_.back().size();
        hasMore = stream_->Decode(std::min<uint64_t>(room, end + 1 - DecodedSize()), steps_.back());
    }
    if (stream_->Failed() || DecodedSize() < end) {
        throw InnoError(kNotUnpackedText);
    }
}

uint64_t ChunkReader::DecodedSize() const { return (steps_.size() - 1) * kStep + steps_.back().size(); }

}  // namespace vantral
