#include "setup/inno/container.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include "setup/files/paths.h"
#include "setup/inno/lzma_stream.h"

namespace vantral {
namespace {

constexpr uint64_t kTableSearchLength = 8 << 20;
constexpr size_t kTableOffsetsPosition = 32;
constexpr size_t kTableCheckedLength = 40;
constexpr std::string_view tableIds[] = {"rDlPtS\xCD\xE6\xD7\x7B\x0B\x2A", "nS5W7dT\x83\xAA\x1B\x0F\x6A"};

constexpr size_t kVersionLength = 64;
constexpr size_t kBlockHeadLength = 9;
constexpr size_t kBlockPieceLength = 4096;
constexpr size_t kMaxBlockContents = 64 << 20;

uint32_t Crc32(ByteSpan bytes) { return crc32_z(0, bytes.data(), bytes.size()); }

void CheckCrc(uint32_t expected, ByteSpan bytes) {
    if (Crc32(bytes) != expected) {
        throw InnoError("the installer's header is damaged (checksum)");
    }
}

bool IsOffsetTable(ByteSpan bytes) {
    const auto startsTable = [bytes](std::string_view id) { return AsText(bytes).starts_with(id); };
    if (!std::ranges::any_of(tableIds, startsTable)) {
        return false;
    }
    ByteReader table(bytes);
    const ByteSpan checked = table.Take(kTableCheckedLength);
    return table.U32() == Crc32(checked) && table.Ok();
}

void CheckVersion(ByteSpan field) {
    const std::string id(AsText(field).substr(0, AsText(field).find('\0')));
    std::array<int, 3> version{};
    auto& [major, minor, revision] = version;
    std::array<char, 8> kind{};
    const int fields = std::sscanf(id.c_str(), "Inno Setup Setup Data (%9d.%9d.%9d) %7s", &major, &minor,
                                   &revision, kind.data());
    const bool isUnicode = fields == 4 && std::string_view(kind.data()) == "(u)";
    if (!isUnicode || version < std::array{5, 5, 7} || version > std::array{5, 6, 0}) {
        throw InnoError("this installer is a version Vantral cannot read (" + id + ")");
    }
}

Bytes JoinPieces(ByteSpan stored) {
    Bytes joined;
    for (ByteReader reader(stored); reader.Remaining() > 0;) {
        const uint32_t crc = reader.U32();
        if (!reader.Ok()) {
            throw InnoError("the installer's header is damaged");
        }
        const ByteSpan piece = reader.Take(std::min(kBlockPieceLength, reader.Remaining()));
        CheckCrc(crc, piece);
        joined.insert(joined.end(), piece.begin(), piece.end());
    }
    return joined;
}

Bytes LzmaDecodeBuffer(Bytes packed) {
    LzmaStream stream(LzmaStream::Method::kLzma1, std::move(packed), kMaxBlockContents);
    Bytes contents;
    bool hasMore = true;
    while (hasMore && contents.size() < kMaxBlockContents) {
        hasMore = stream.Decode(LzmaStream::kStep, contents);
    }
    if (hasMore || stream.Failed()) {
        throw InnoError("the installer's header could not be unpacked");
    }
    return contents;
}

// Leaves `offset` at the next block.
Bytes ReadInnoBlock(const InstallerFile& installer, uint64_t& offset) {
    const Bytes headBytes = installer.Read(offset, kBlockHeadLength);
    ByteReader head(headBytes);
    CheckCrc(head.U32(), ByteSpan(headBytes).subspan(sizeof(uint32_t)));
    const uint32_t storedSize = head.U32();
    const bool isCompressed = head.U8() != 0;

    Bytes joined = JoinPieces(installer.Read(offset + kBlockHeadLength, storedSize));
    offset += kBlockHeadLength + storedSize;
    return isCompressed ? LzmaDecodeBuffer(std::move(joined)) : joined;
}

}  // namespace

InstallerFile::InstallerFile(const std::string& path)
    : file_(Descriptor::Open(ResolveGamePath(path).c_str(), O_RDONLY)),
      size_(std::max<off_t>(lseek(file_.Number(), 0, SEEK_END), 0)) {}

std::optional<Bytes> InstallerFile::TryRead(uint64_t offset, uint64_t length) const {
    if (offset > size_ || length > size_ - offset ||
        lseek(file_.Number(), static_cast<off_t>(offset), SEEK_SET) < 0) {
        return std::nullopt;
    }
    Bytes bytes(length);
    if (size_t done = 0; !file_.Read(bytes, done) || done != length) {
        return std::nullopt;
    }
    return bytes;
}

Bytes InstallerFile::Read(uint64_t offset, uint64_t length) const {
    std::optional<Bytes> bytes = TryRead(offset, length);
    if (!bytes) {
        throw InnoError("the installer is cut short");
    }
    return std::move(*bytes);
}

std::optional<SetupLdrOffsets> FindSetupLdrOffsets(const InstallerFile& installer) {
    const Bytes start =
        installer.TryRead(0, std::min(installer.Size(), kTableSearchLength)).value_or(Bytes());
    for (ByteSpan rest = start; !rest.empty(); rest = rest.subspan(1)) {
        if (IsOffsetTable(rest)) {
            const auto offsets = ByteReader(rest, kTableOffsetsPosition).Read<SetupLdrOffsets>();
            const bool isInside = std::max(offsets.setupData, offsets.fileData) < installer.Size();
            return isInside ? std::optional(offsets) : std::nullopt;
        }
    }
    return std::nullopt;
}

InnoSetupData ReadSetupData(const InstallerFile& installer, uint64_t offset) {
    CheckVersion(installer.Read(offset, kVersionLength));
    offset += kVersionLength;
    InnoSetupData data;
    data.header = ReadInnoBlock(installer, offset);
    data.dataEntries = ReadInnoBlock(installer, offset);
    return data;
}

}  // namespace vantral
