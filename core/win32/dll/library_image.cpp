/*
 * Turns the bytes of a 32-bit DLL file into an image laid out in executable memory. Map checks the
 * headers, allocates the memory, copies the sections, corrects addresses for the place it was
 * given, and then reads the import and export tables out of the laid-out memory. Each step relies
 * on the one before. Most helpers return a refusal text or null, and the first refusal stops the
 * work; the half-built image then frees its memory as it goes out of scope.
 */
#include "core/win32/dll/library_image.h"

#include <algorithm>
#include <cstring>

#include "common/pe_format.h"
#include "core/platform/windows_abi.h"

namespace vantral {
namespace {

constexpr uint16_t kRelocationsStripped = 0x0001;
constexpr uint16_t kFileIsLibrary = 0x2000;
constexpr uint16_t kMagic32Bit = 0x10B;
// 64 MiB. Checked before the allocation, so a nonsensical header cannot ask for more.
constexpr uint32_t kLargestImage = 0x4000000;

constexpr uint32_t kRelocationBlockHeaderSize = 8;
constexpr int kRelocationPadding = 0;
constexpr int kRelocationWholeAddress = 3;

struct ExportDirectory {
    uint32_t unused[4];
    uint32_t firstOrdinal;
    uint32_t functionCount;
    uint32_t nameCount;
    uint32_t functions;
    uint32_t names;
    uint32_t nameIndices;
};
static_assert(sizeof(ExportDirectory) == 40);

// Why a library cannot be used, or null.
using Refusal = const char*;
constexpr Refusal kInvalidLayout = "its layout is invalid";

Refusal CheckHeaders(ByteSpan file, const PeHeaders& headers) {
    if (headers.signature != kPeSignature || headers.machine != kMachineI386 ||
        (headers.characteristics & kFileIsLibrary) == 0 || headers.optionalHeaderMagic != kMagic32Bit) {
        return "it is not a 32-bit Windows library";
    }
    // CopySections relies on this: the headers must fit both the file they are copied from and the
    // image they are copied to. An entryRva of 0 passes and means that there is no entry point.
    if (headers.sizeOfImage > kLargestImage || headers.sizeOfImage < headers.sizeOfHeaders ||
        file.size() < headers.sizeOfHeaders || headers.entryRva >= headers.sizeOfImage) {
        return kInvalidLayout;
    }
    return headers.threadLocalData.size != 0 ? "it has thread-local data, which Vantral does not load"
                                             : nullptr;
}

Refusal CopySections(ByteSpan file, uint32_t peOffset, const PeHeaders& headers, std::span<uint8_t> memory) {
    std::ranges::copy(file.first(headers.sizeOfHeaders), memory.data());
    ByteReader table(file, peOffset + headers.SectionTableOffset());
    if (!table.Ok() || table.Remaining() < headers.sectionCount * sizeof(SectionHeader)) {
        return "its section table is invalid";
    }
    for (int index = 0; index < headers.sectionCount; ++index) {
        const auto section = table.Read<SectionHeader>();
        // A virtual size of 0 means that the raw size counts for both.
        const uint32_t extent = section.virtualSize != 0 ? section.virtualSize : section.rawSize;
        // Added in 64 bits: an rva of 0xFFFFF000 with an extent of 0x2000 would wrap to 0x1000 in
        // 32 bits and pass.
        if (uint64_t{section.rva} + extent > memory.size()) {
            return "a section lies outside it";
        }
        // With virtual size 0x1800 and raw size 0x1000, 0x1000 bytes are copied and the rest stays
        // as allocated. With 0x900 and 0xA00, the file's padding is left behind.
        const uint32_t stored = std::min(extent, section.rawSize);
        const ByteSpan data = ByteReader(file, section.rawOffset).Take(stored);
        if (data.size() != stored) {
            return "a section is cut short";
        }
        std::ranges::copy(data, memory.data() + section.rva);
    }
    return nullptr;
}

bool RelocatePage(std::span<uint8_t> memory, uint32_t page, ByteReader entries, uint32_t distance) {
    while (entries.Remaining() >= sizeof(uint16_t)) {
        const uint16_t entry = entries.U16();
        const int type = entry >> 12;
        if (type == kRelocationPadding) {
            continue;
        }
        // The top four bits are the type and the low twelve the offset in the page: entry 0x3124
        // on page 0x5000 is type 3 at rva 0x5124.
        const uint64_t rva = uint64_t{page} + entry % kPageSize;
        ByteReader place(memory, rva);
        const uint32_t address = place.U32() + distance;
        // Checked before anything is written, so an unknown type or a place outside the image
        // leaves the memory as it was.
        if (type != kRelocationWholeAddress || !place.Ok()) {
            return false;
        }
        std::memcpy(memory.data() + rva, &address, sizeof address);
    }
    return true;
}

Refusal Relocate(const PeHeaders& headers, std::span<uint8_t> memory) {
    // Wraps when the image lies below its preferred base, and the later addition wraps back. From
    // 0x10000000 to 0x0A000000 the distance is 0xFA000000, and 0x10001000 becomes 0x0A001000.
    const uint32_t distance = AddressOf(memory.data()) - headers.imageBase;
    if (distance == 0) {
        return nullptr;
    }
    if (headers.relocations.size == 0 || (headers.characteristics & kRelocationsStripped) != 0) {
        return "it cannot be moved (no relocations)";
    }
    ByteReader blocks(ByteReader(memory, headers.relocations.rva).Take(headers.relocations.size));
    if (blocks.Remaining() == 0) {
        return "its relocations are invalid";
    }
    while (true) {
        const uint32_t page = blocks.U32();
        const uint32_t blockSize = blocks.U32();
        // The block size includes its own 8-byte header, so a block of 12 bytes holds two entries.
        // Running out of blocks is what ends the loop.
        const ByteSpan entries = blocks.Take(blockSize - kRelocationBlockHeaderSize);
        if (!blocks.Ok()) {
            return nullptr;
        }
        if (!RelocatePage(memory, page, ByteReader(entries), distance)) {
            return "it has a relocation Vantral does not know";
        }
    }
}

bool ReadExports(DataDirectory where, LibraryImage& image) {
    const ByteSpan memory(image.base.get(), image.size);
    ByteReader reader(memory, where.rva);
    const auto directory = reader.Read<ExportDirectory>();
    ByteReader functions(memory, directory.functions);
    for (uint32_t index = 0; index < directory.functionCount; ++index) {
        const uint32_t rva = functions.U32();
        if (!functions.Ok() || rva >= memory.size()) {
            return false;
        }
        // An rva inside the export directory is text that names another library's function. The
        // unsigned difference tests both ends at once: for a directory at 0x8000 of size 0x200,
        // 0x8150 gives 0x150 and is forwarded, while 0x1000 wraps to a huge number and is not.
        const bool forwarded = rva - where.rva < where.size;
        if (rva != 0 && !forwarded) {
            image.exportsByOrdinal[directory.firstOrdinal + index] = image.base.get() + rva;
        }
    }
    ByteReader names(memory, directory.names);
    ByteReader nameIndices(memory, directory.nameIndices);
    for (uint32_t count = 0; count < directory.nameCount; ++count) {
        ByteReader text(memory, names.U32());
        const std::string_view name = text.CString();
        // The index counts from the start of the function table, not from the first ordinal: with
        // firstOrdinal 5, index 2 is ordinal 7. What was read is checked below, before the result
        // is used.
        const auto function = image.exportsByOrdinal.find(directory.firstOrdinal + nameIndices.U16());
        if (!names.Ok() || !nameIndices.Ok() || !text.Ok()) {
            return false;
        }
        // Names of forwarded functions and empty slots have no entry by ordinal, so they are
        // skipped here too.
        if (function != image.exportsByOrdinal.end()) {
            image.exportsByName.emplace(name, function->second);
        }
    }
    return reader.Ok();
}

Refusal Map(ByteSpan file, LibraryImage& image) {
    if (file.size() < kSmallestPeFile) {
        return "it is too small";
    }
    const uint32_t peOffset = ByteReader(file, kPeOffsetField).U32();
    ByteReader reader(file, peOffset);
    const auto headers = reader.Read<PeHeaders>();
    if (ByteReader(file).U16() != kDosSignature || !reader.Ok()) {
        return "it is not a Windows library";
    }
    if (const Refusal refusal = CheckHeaders(file, headers)) {
        return refusal;
    }
    image.size = headers.sizeOfImage;
    image.entryRva = headers.entryRva;
    image.base.reset(static_cast<uint8_t*>(PlatformAllocExecutable(image.size)));
    if (!image.base) {
        return "there was no memory for it";
    }
    // Everything from here on goes by rva in this memory. The relocation table itself lies in the
    // image, so the sections must be copied before Relocate runs.
    const std::span memory(image.base.get(), image.size);
    if (const Refusal refusal = CopySections(file, peOffset, headers, memory)) {
        return refusal;
    }
    if (const Refusal refusal = Relocate(headers, memory)) {
        return refusal;
    }
    const bool tablesRead = (headers.imports.size == 0 ||
                             ReadImports(memory, headers.imports.rva, UnendedList::kRefuse, image.imports)) &&
                            (headers.exports.size == 0 || ReadExports(headers.exports, image));
    return tablesRead ? nullptr : kInvalidLayout;
}

}  // namespace

std::optional<LibraryImage> MapLibrary(ByteSpan file, std::string& reason) {
    LibraryImage image;
    if (const Refusal refusal = Map(file, image)) {
        reason = refusal;
        return std::nullopt;
    }
    return image;
}

}  // namespace vantral
