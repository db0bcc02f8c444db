// Fetches files' bytes from the installer's chunks. A chunk is stored or compressed, and a "solid"
// one holds many files end to end.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "setup/inno/container.h"
#include "setup/inno/file_list.h"
#include "setup/inno/header.h"
#include "setup/inno/lzma_stream.h"

namespace vantral {

constexpr const char* kNotUnpackedText = "a file in the installer could not be unpacked";

class ChunkReader {
public:
    // Reads the pieces of these files.
    ChunkReader(const InstallerFile& installer, uint32_t fileDataOffset,
                std::span<const InnoOutputFile> files);

    Bytes Read(const InnoDataEntry& entry);

private:
    uint32_t LargestDictionary(const InnoDataEntry& entry) const;
    Bytes ReadCompressed(const InnoDataEntry& entry, uint64_t storedOffset);
    void DecodeUpTo(uint64_t end);
    [[nodiscard]] uint64_t DecodedSize() const;

    const InstallerFile& installer_;
    uint32_t fileDataOffset_;
    // From a chunk's start to the furthest end of a piece in it. A decoder needs no dictionary beyond
    // what it delivers, whatever the chunk's properties claim.
    std::unordered_map<uint32_t, uint64_t> chunkEnds_;

    // The chunk used last, as far as it has been decoded. Its start is kept because files with equal
    // contents share their bytes, so a later file can lie before an earlier one.
    uint32_t cachedChunk_ = 0;
    std::optional<LzmaStream> stream_;
    std::vector<Bytes> steps_;  // all but the last are LzmaStream::kStep long
};

}  // namespace vantral
