#include "setup/inno/header.h"

#include <array>

namespace vantral {
namespace {

constexpr size_t kHeaderUnicodeStrings = 28;
constexpr size_t kHeaderByteStrings = 4;
constexpr size_t kHeaderFixedLength = 64;
constexpr size_t kHeaderCountsPosition = 28;
constexpr uint32_t kMaxStringLength = 65536;
constexpr uint32_t kMaxFileEntries = 1000000;

constexpr size_t kEntryStrings = 10;
constexpr size_t kDestNameString = 1;
constexpr size_t kAfterInstallString = 8;
constexpr size_t kBeforeInstallString = 9;
constexpr uint32_t kNoLocation = 0xFFFFFFFF;
constexpr uint8_t kUninstallerType = 1;
constexpr uint8_t kLastFileType = 2;

constexpr uint16_t kFlagCallsTransformed = 0x10;
constexpr uint16_t kFlagEncrypted = 0x40;
constexpr uint16_t kFlagCompressed = 0x80;

struct [[gnu::packed]] FileEntryTail {
    uint8_t versions[20];
    uint32_t location;
    uint8_t options[18];
    uint8_t fileType;
};
static_assert(sizeof(FileEntryTail) == 43);

struct [[gnu::packed]] DataEntryRecord {
    uint8_t slices[8];
    uint32_t startOffset;
    uint64_t chunkSuboffset;
    uint64_t fileSize;
    uint64_t chunkSize;
    uint8_t checksumAndTime[36];
    uint16_t flags;
};
static_assert(sizeof(DataEntryRecord) == 74);

struct RawFileEntry {
    std::array<ByteSpan, kEntryStrings> strings;
    uint32_t location = kNoLocation;
};

struct EntryCounts {
    uint32_t files;
    uint32_t data;
};

std::optional<ByteSpan> ReadUnicodeString(ByteReader& reader) {
    const uint32_t length = reader.U32();
    const ByteSpan units = reader.Take(length);
    if (!reader.Ok() || length % 2 != 0 || length > kMaxStringLength) {
        return std::nullopt;
    }
    return units;
}

std::string ToAscii(ByteSpan units) {
    std::string text;
    for (ByteReader reader(units); reader.Remaining() > 0;) {
        const uint16_t unit = reader.U16();
        text += unit <= INT8_MAX ? static_cast<char>(unit) : kNotAscii;
    }
    return text;
}

EntryCounts ReadCounts(ByteReader& header) {
    bool stringsFit = true;
    for (size_t index = 0; index < kHeaderUnicodeStrings; ++index) {
        stringsFit = stringsFit && ReadUnicodeString(header);
    }
    for (size_t index = 0; index < kHeaderByteStrings; ++index) {
        header.Skip(header.U32());
    }
    const ByteSpan fixed = header.Take(kHeaderFixedLength);
    if (!stringsFit || !header.Ok()) {
        throw InnoError("the installer's header could not be read");
    }
    return ByteReader(fixed, kHeaderCountsPosition).Read<EntryCounts>();
}

std::optional<RawFileEntry> ParseInnoFileEntry(ByteReader& reader, uint32_t dataEntryCount) {
    RawFileEntry entry;
    for (ByteSpan& string : entry.strings) {
        const std::optional<ByteSpan> units = ReadUnicodeString(reader);
        if (!units) {
            return std::nullopt;
        }
        string = *units;
    }
    const auto tail = reader.Read<FileEntryTail>();
    entry.location = tail.location;

    // A name starts with a folder constant such as {app}; only the uninstaller has none.
    ByteReader name(entry.strings[kDestNameString]);
    const bool nameFits =
        name.Remaining() == 0 ? tail.fileType == kUninstallerType : name.U16() == '{' && name.Remaining() > 0;
    const bool locationFits = entry.location == kNoLocation || entry.location < dataEntryCount;
    if (!reader.Ok() || tail.fileType > kLastFileType || !nameFits || !locationFits) {
        return std::nullopt;
    }
    return entry;
}

// Many other lists, each with a layout of its own, lie before the files. Instead of reading them, this
// looks for the one place at which the right number of plausible file entries follow each other.
std::vector<RawFileEntry> FindFileEntries(ByteSpan rest, EntryCounts counts) {
    std::vector<RawFileEntry> found;
    size_t matches = 0;
    while (!rest.empty()) {
        ByteReader reader(rest);
        std::vector<RawFileEntry> entries;
        while (entries.size() < counts.files) {
            const std::optional<RawFileEntry> entry = ParseInnoFileEntry(reader, counts.data);
            if (!entry) {
                break;
            }
            entries.push_back(*entry);
        }
        const bool isMatch = entries.size() == counts.files;
        rest = rest.subspan(isMatch ? reader.Position() : 1);
        if (isMatch) {
            found = std::move(entries);
            ++matches;
        }
    }
    if (matches != 1) {
        throw InnoError("the installer's list of files could not be found");
    }
    return found;
}

InnoDataEntry ReadDataEntry(ByteSpan dataEntries, uint64_t location) {
    const auto record = ByteReader(dataEntries, location * sizeof(DataEntryRecord)).Read<DataEntryRecord>();
    return {
        .startOffset = record.startOffset,
        .chunkSuboffset = record.chunkSuboffset,
        .fileSize = record.fileSize,
        .chunkSize = record.chunkSize,
        .callsTransformed = (record.flags & kFlagCallsTransformed) != 0,
        .encrypted = (record.flags & kFlagEncrypted) != 0,
        .compressed = (record.flags & kFlagCompressed) != 0,
    };
}

}  // namespace

std::vector<InnoFileEntry> ParseInnoHeader(const InnoSetupData& setupData) {
    ByteReader header(setupData.header);
    const EntryCounts counts = ReadCounts(header);
    if (uint64_t{counts.data} * sizeof(DataEntryRecord) != setupData.dataEntries.size() ||
        counts.files == 0 || counts.files > kMaxFileEntries) {
        throw InnoError("the installer's header could not be read (entries)");
    }
    std::vector<InnoFileEntry> entries;
    for (const RawFileEntry& raw : FindFileEntries(header.Take(header.Remaining()), counts)) {
        entries.push_back({ToAscii(raw.strings[kDestNameString]), ToAscii(raw.strings[kAfterInstallString]),
                           ToAscii(raw.strings[kBeforeInstallString])});
        if (raw.location != kNoLocation) {
            entries.back().data = ReadDataEntry(setupData.dataEntries, raw.location);
        }
    }
    return entries;
}

}  // namespace vantral
