/*
 * Turns a GameImage into a flat record and back. The magic, the time stamp, the image size and
 * both counts come first, then the sections and the imports, and the reader must take the fields
 * in just the order in which the writer lays them down. ReadGameData checks counts and ranges on
 * the way, but asks only at the end whether the record was long enough.
 */
#include "common/game_data.h"

#include "common/byte_writer.h"

namespace vantral {
namespace {

constexpr std::string_view kMagic = "VTGAME01";

void WriteName(ByteWriter& writer, std::string_view name) {
    // The length has to fit into its one byte: a name of 300 characters is cut to 255.
    name = name.substr(0, kLongestImportName);
    writer.U8(static_cast<uint8_t>(name.size())).Text(name);
}

std::string ReadName(ByteReader& reader) { return std::string(reader.Text(reader.U8())); }

}  // namespace

Bytes SerializeGameData(const GameImage& image) {
    ByteWriter writer;
    writer.Text(kMagic).U32(image.timeDateStamp).U32(image.sizeOfImage);
    writer.U32(image.sections.size()).U32(image.imports.size());
    for (const GameSection& section : image.sections) {
        writer.U32(section.rva).U32(section.bytes.size()).Append(section.bytes);
    }
    for (const GameImport& import : image.imports) {
        writer.U32(import.iatRva).U16(import.ordinal);
        WriteName(writer, import.dll);
        WriteName(writer, import.name);
    }
    return writer.Take();
}

std::optional<GameImage> ReadGameData(ByteSpan record) {
    ByteReader reader(record);
    const std::string_view magic = reader.Text(kMagic.size());
    // Initializers in braces are evaluated from left to right, so these reads follow the order of
    // the record. The GameImport below depends on the same rule.
    GameImage image{reader.U32(), reader.U32(), {}, {}};
    const uint32_t sectionCount = reader.U32();
    const uint32_t importCount = reader.U32();
    if (magic != kMagic || sectionCount > kMostSections || importCount > kMostImports) {
        return std::nullopt;
    }

    // The sum is 64-bit: an rva of 0xFFFFFFFF with a size of 4 gives 0x100000003 and is refused,
    // where 32 bits would wrap to 3.
    const auto inImage = [&image](uint64_t rva, uint64_t size) { return rva + size <= image.sizeOfImage; };
    for (uint32_t index = 0; index < sectionCount; ++index) {
        const uint32_t rva = reader.U32();
        const ByteSpan bytes = reader.Take(reader.U32());
        if (!inImage(rva, bytes.size())) {
            return std::nullopt;
        }
        image.sections.push_back({rva, Bytes(bytes.begin(), bytes.end()), ""});
    }
    for (uint32_t index = 0; index < importCount; ++index) {
        GameImport import{reader.U32(), reader.U16(), ReadName(reader), ReadName(reader)};
        if (!inImage(import.iatRva, sizeof(uint32_t))) {
            return std::nullopt;
        }
        image.imports.push_back(std::move(import));
    }
    return reader.Ok() ? std::optional(std::move(image)) : std::nullopt;
}

void AppendGameData(Bytes& blob, ByteSpan record, bool missionPack) {
    const GameDataTrailer trailer{static_cast<uint32_t>(record.size()), GameDataTrailer::KindOf(missionPack)};
    blob = ByteWriter().Append(blob).Append(record).Write(trailer).Take();
}

}  // namespace vantral
