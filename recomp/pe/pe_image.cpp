#include "recomp/pe/pe_image.h"

#include <algorithm>

#include "common/byte_reader.h"
#include "common/pe_format.h"

namespace vantral {
namespace {

constexpr size_t kMappedHeaderBytes = 1024;
constexpr uint64_t kPageSize = 4096;

// Far beyond any game, and small enough that a damaged file costs neither much time nor much memory.
constexpr uint64_t kMaxImageSize = uint64_t{64} << 20;
constexpr uint16_t kMaxSections = 96;
constexpr size_t kMaxImports = 65536;
constexpr size_t kMaxNameLength = 512;

// As many of `count` bytes as there are.
ByteSpan TakeUpTo(ByteSpan bytes, uint64_t offset, uint64_t count) {
    ByteReader reader(bytes, offset);
    return reader.Take(std::min<uint64_t>(count, reader.Remaining()));
}

// What lies beyond the end of the bytes reads as zeros.
template <typename Record>
Record RecordAt(ByteSpan bytes, uint64_t offset) {
    std::array<uint8_t, sizeof(Record)> padded{};
    const ByteSpan present = TakeUpTo(bytes, offset, padded.size());
    std::copy(present.begin(), present.end(), padded.begin());
    return std::bit_cast<Record>(padded);
}

std::string UpToZero(std::string_view text) { return std::string(text.substr(0, text.find('\0'))); }

std::string NameAt(ByteSpan image, uint64_t rva) {
    return UpToZero(AsText(TakeUpTo(image, rva, kMaxNameLength)));
}

std::optional<std::vector<SectionHeader>> ReadSectionTable(ByteSpan file, uint64_t offset, uint16_t count) {
    if (count > kMaxSections) {
        return std::nullopt;
    }
    ByteReader table(file, offset);
    std::vector<SectionHeader> sections(count);
    for (SectionHeader& section : sections) {
        section = table.Read<SectionHeader>();
    }
    return table.Ok() || sections.empty() ? std::optional(sections) : std::nullopt;
}

bool MapSections(ByteSpan file, const std::vector<SectionHeader>& sections, PeImage& pe) {
    uint64_t size = 0;
    for (const SectionHeader& section : sections) {
        size = std::max(size, uint64_t{section.rva} + std::max(section.virtualSize, section.rawSize));
    }
    if (size > kMaxImageSize || pe.imageBase + size > UINT32_MAX) {
        return false;
    }
    pe.image.resize(size);
    const ByteSpan headers = TakeUpTo(file, 0, std::min(kMappedHeaderBytes, pe.image.size()));
    std::copy(headers.begin(), headers.end(), pe.image.begin());

    for (const SectionHeader& section : sections) {
        const uint64_t pages = (section.virtualSize + kPageSize - 1) / kPageSize;
        const uint64_t count =
            pages == 0 ? section.rawSize : std::min<uint64_t>(section.rawSize, pages * kPageSize);
        const ByteSpan raw = TakeUpTo(file, section.rawOffset, count);
        std::copy(raw.begin(), raw.end(), pe.image.begin() + section.rva);
        pe.sections.push_back({UpToZero(AsText(section.name)), pe.imageBase + section.rva,
                               section.virtualSize, section.rawSize});
    }
    return true;
}

std::string ImportName(ByteSpan image, uint32_t entry) {
    return (entry & kImportByOrdinal) != 0 ? "#" + std::to_string(static_cast<uint16_t>(entry))
                                           : NameAt(image, uint64_t{entry} + kImportHintSize);
}

void ReadImports(uint64_t directory, PeImage& pe) {
    size_t count = 0;
    for (uint64_t offset = directory;; offset += sizeof(ImportDescriptor)) {
        const auto descriptor = RecordAt<ImportDescriptor>(pe.image, offset);
        if (descriptor.slotList == 0) {
            return;
        }
        const std::string dll = NameAt(pe.image, descriptor.name) + "!";
        ByteReader entries(pe.image,
                           descriptor.lookupList != 0 ? descriptor.lookupList : descriptor.slotList);
        for (uint32_t slot = pe.imageBase + descriptor.slotList; const uint32_t entry = entries.U32();
             slot += 4) {
            if (++count > kMaxImports) {
                return;
            }
            pe.imports[slot] = dll + ImportName(pe.image, entry);
        }
    }
}

}  // namespace

std::span<const uint8_t> PeImage::BytesFrom(uint32_t address) const {
    return TakeUpTo(image, address - imageBase, image.size());
}

uint8_t PeImage::ReadU8(uint32_t address) const { return ByteReader(image, address - imageBase).U8(); }

uint32_t PeImage::ReadU32(uint32_t address) const { return ByteReader(image, address - imageBase).U32(); }

std::optional<PeImage> LoadPeImage(std::span<const uint8_t> file, std::string& reason) {
    const uint64_t headersOffset = ByteReader(file, kPeOffsetField).U32();
    const auto headers = RecordAt<PeHeaders>(file, headersOffset);
    if (headers.signature != kPeSignature ||
        headersOffset + offsetof(PeHeaders, optionalHeaderMagic) > file.size()) {
        reason = "not a Windows program";
        return std::nullopt;
    }
    PeImage pe;
    pe.timeDateStamp = headers.timeDateStamp;
    pe.imageBase = headers.imageBase;
    pe.entry = headers.imageBase + headers.entryRva;
    pe.sizeOfImage = headers.sizeOfImage;

    const auto sections =
        ReadSectionTable(file, headersOffset + headers.SectionTableOffset(), headers.sectionCount);
    if (!sections || !MapSections(file, *sections, pe)) {
        reason = "damaged section table";
        return std::nullopt;
    }
    const auto code = std::find_if(pe.sections.rbegin(), pe.sections.rend(),
                                   [](const PeImageSection& section) { return section.IsText(); });
    if (code == pe.sections.rend()) {
        reason = "no code section";
        return std::nullopt;
    }
    pe.codeBegin = code->va;
    pe.codeEnd = code->va + std::max(code->virtualSize, code->rawSize);

    if (headers.imports.rva != 0) {
        ReadImports(headers.imports.rva, pe);
    }
    return pe;
}

}  // namespace vantral
