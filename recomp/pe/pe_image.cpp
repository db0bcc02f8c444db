#include "recomp/pe/pe_image.h"

#include <algorithm>

#include "common/byte_reader.h"

namespace vantral {
namespace {

constexpr uint32_t kHeaderPointer = 0x3C;
constexpr std::string_view kSignature{"PE\0\0", 4};
constexpr size_t kHeaderBytes = 1024;
constexpr uint64_t kPageSize = 4096;

// From the signature.
constexpr uint32_t kSectionCount = 6;
constexpr uint32_t kTimeDateStamp = 8;
constexpr uint32_t kOptionalHeaderSize = 20;
constexpr uint32_t kOptionalHeader = 24;
constexpr uint32_t kEntryPoint = 40;
constexpr uint32_t kImageBase = 52;
constexpr uint32_t kSizeOfImage = 80;
constexpr uint32_t kImportDirectory = 128;

constexpr uint32_t kImportByOrdinal = 0x80000000;
constexpr uint32_t kImportHintSize = 2;

// Far beyond any game, and small enough that a damaged file costs neither much time nor much memory.
constexpr uint64_t kMaxImageSize = uint64_t{64} << 20;
constexpr uint16_t kMaxSections = 96;
constexpr size_t kMaxImports = 65536;
constexpr size_t kMaxNameLength = 512;

struct SectionHeader {
    char name[8];
    uint32_t virtualSize;
    uint32_t rva;
    uint32_t rawSize;
    uint32_t rawOffset;
    uint32_t unused[4];

    uint64_t End() const { return uint64_t{rva} + std::max(virtualSize, rawSize); }
};
static_assert(sizeof(SectionHeader) == 40);

// Offsets in an import descriptor.
constexpr uint32_t kImportLookupList = 0;
constexpr uint32_t kImportDllName = 12;
constexpr uint32_t kImportSlots = 16;
constexpr uint32_t kImportDescriptorSize = 20;

uint32_t ReadU32Bounded(ByteSpan bytes, uint64_t offset) { return ByteReader(bytes, offset).U32(); }

// As many of `count` bytes as there are.
ByteSpan TakeUpTo(ByteSpan bytes, uint64_t offset, uint64_t count) {
    ByteReader reader(bytes, offset);
    return reader.Take(std::min<uint64_t>(count, reader.Remaining()));
}

std::string UpToZero(std::string_view text) { return std::string(text.substr(0, text.find('\0'))); }

std::string NameAt(ByteSpan image, uint64_t rva) {
    return UpToZero(AsText(TakeUpTo(image, rva, kMaxNameLength)));
}

std::optional<std::vector<SectionHeader>> ReadSectionTable(ByteSpan file, uint64_t header) {
    const uint16_t count = ByteReader(file, header + kSectionCount).U16();
    if (count > kMaxSections) {
        return std::nullopt;
    }
    ByteReader table(file, header + kOptionalHeader + ByteReader(file, header + kOptionalHeaderSize).U16());
    std::vector<SectionHeader> sections(count);
    for (SectionHeader& section : sections) {
        section = table.Read<SectionHeader>();
    }
    return table.Ok() || sections.empty() ? std::optional(sections) : std::nullopt;
}

bool MapSections(ByteSpan file, const std::vector<SectionHeader>& sections, PeImage& pe) {
    uint64_t size = 0;
    for (const SectionHeader& section : sections) {
        size = std::max(size, section.End());
    }
    if (size > kMaxImageSize || pe.imageBase + size > UINT32_MAX) {
        return false;
    }
    pe.image.resize(size);
    const ByteSpan headers = TakeUpTo(file, 0, std::min(kHeaderBytes, pe.image.size()));
    std::copy(headers.begin(), headers.end(), pe.image.begin());

    for (const SectionHeader& section : sections) {
        const uint64_t pages = (section.virtualSize + kPageSize - 1) / kPageSize;
        const uint64_t count =
            pages == 0 ? section.rawSize : std::min<uint64_t>(section.rawSize, pages * kPageSize);
        const ByteSpan raw = TakeUpTo(file, section.rawOffset, count);
        std::copy(raw.begin(), raw.end(), pe.image.begin() + section.rva);
        pe.sections.push_back({UpToZero({section.name, sizeof section.name}), pe.imageBase + section.rva,
                               section.virtualSize, section.rawSize});
    }
    return true;
}

std::string ImportName(ByteSpan image, uint32_t entry) {
    return (entry & kImportByOrdinal) != 0 ? "#" + std::to_string(static_cast<uint16_t>(entry))
                                           : NameAt(image, uint64_t{entry} + kImportHintSize);
}

void ReadImports(uint64_t descriptor, PeImage& pe) {
    size_t count = 0;
    for (; const uint32_t slots = ReadU32Bounded(pe.image, descriptor + kImportSlots);
         descriptor += kImportDescriptorSize) {
        const std::string dll = NameAt(pe.image, ReadU32Bounded(pe.image, descriptor + kImportDllName)) + "!";
        const uint32_t lookupList = ReadU32Bounded(pe.image, descriptor + kImportLookupList);
        ByteReader entries(pe.image, lookupList != 0 ? lookupList : slots);
        for (uint32_t slot = pe.imageBase + slots; const uint32_t entry = entries.U32(); slot += 4) {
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

uint32_t PeImage::ReadU32(uint32_t address) const { return ReadU32Bounded(image, address - imageBase); }

std::optional<PeImage> LoadPeImage(std::span<const uint8_t> file, std::string& reason) {
    const uint64_t header = ReadU32Bounded(file, kHeaderPointer);
    if (!ByteReader(file, header).Text(kOptionalHeader).starts_with(kSignature)) {
        reason = "not a Windows program";
        return std::nullopt;
    }
    PeImage pe;
    pe.timeDateStamp = ReadU32Bounded(file, header + kTimeDateStamp);
    pe.imageBase = ReadU32Bounded(file, header + kImageBase);
    pe.entry = pe.imageBase + ReadU32Bounded(file, header + kEntryPoint);
    pe.sizeOfImage = ReadU32Bounded(file, header + kSizeOfImage);

    const auto sections = ReadSectionTable(file, header);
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

    if (const uint32_t directory = ReadU32Bounded(file, header + kImportDirectory); directory != 0) {
        ReadImports(directory, pe);
    }
    return pe;
}

}  // namespace vantral
