// The records of a 32-bit Windows executable or library, to be read with a ByteReader.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vantral {

constexpr size_t kSmallestPeFile = 1024;
constexpr uint16_t kDosSignature = 0x5A4D;
constexpr size_t kPeOffsetField = 0x3C;
constexpr uint32_t kPeSignature = 0x4550;
constexpr uint16_t kMachineI386 = 0x14C;

struct DataDirectory {
    uint32_t rva;
    uint32_t size;
};

// From the signature to the end of the optional header.
struct PeHeaders {
    uint32_t signature;
    uint16_t machine;
    uint16_t sectionCount;
    uint32_t timeDateStamp;
    uint32_t symbolTable[2];
    uint16_t optionalHeaderSize;
    uint16_t characteristics;

    uint16_t optionalHeaderMagic;
    uint8_t unused1A[14];
    uint32_t entryRva;
    uint8_t unused2C[8];
    uint32_t imageBase;
    uint32_t sectionAlignment;
    uint8_t unused3C[20];
    uint32_t sizeOfImage;
    uint32_t sizeOfHeaders;
    uint8_t unused58[32];
    DataDirectory exports;
    DataDirectory imports;
    DataDirectory unused88[3];
    DataDirectory relocations;
    DataDirectory unusedA8[3];
    DataDirectory threadLocalData;
    DataDirectory unusedC8[6];

    // Counted from the signature.
    [[nodiscard]] size_t SectionTableOffset() const {
        return offsetof(PeHeaders, optionalHeaderMagic) + optionalHeaderSize;
    }
};
static_assert(offsetof(PeHeaders, imageBase) == 0x34 && offsetof(PeHeaders, sizeOfImage) == 0x50);
static_assert(offsetof(PeHeaders, imports) == 0x80 && sizeof(PeHeaders) == 248);

struct SectionHeader {
    std::array<uint8_t, 8> name;
    uint32_t virtualSize;
    uint32_t rva;
    uint32_t rawSize;
    uint32_t rawOffset;
    uint8_t unused[16];
};
static_assert(sizeof(SectionHeader) == 40);

struct ImportDescriptor {
    uint32_t lookupList;
    uint32_t unused[2];
    uint32_t name;
    uint32_t slotList;
};
static_assert(sizeof(ImportDescriptor) == 20);

// An entry of a lookup list is an ordinal with this bit, or else the address of a hint and a name.
constexpr uint32_t kImportByOrdinal = 0x80000000;
constexpr size_t kImportHintSize = 2;

}  // namespace vantral
