/*
 * Builds an installer in memory from a map of names to contents, then turns it into the bytes of a
 * file. The Installer constructor adds the file entries and hands each file or part to a
 * ChunkWriter, which fills the data entries and chunks that those file entries point into by
 * index. Serialize then lays out a loader stub, an offset table, the chunks, the version and two
 * checksummed blocks. Checksums are made only there, so they match whatever a test has changed in
 * the fields since construction.
 */
#include "tests/setup/installer_writer/installer_writer.h"

#include <lzma.h>
#include <zlib.h>

#include <array>
#include <stdexcept>

#include "common/byte_writer.h"
#include "common/text.h"
#include "tests/support/scratch_folder.h"

namespace vantral {
namespace {

constexpr uint16_t kCallFilterFlag = 0x10;
constexpr uint16_t kCompressedFlag = 0x80;

uint32_t Crc(ByteSpan bytes) { return crc32_z(0, bytes.data(), bytes.size()); }

// The property bytes, then the raw stream.
Bytes Compress(ByteSpan contents, Compression compression) {
    if (compression == Compression::kStored) {
        return {contents.begin(), contents.end()};
    }
    lzma_options_lzma options{};
    lzma_lzma_preset(&options, 0);
    const bool isLzma1 = compression == Compression::kLzma1;
    const std::array<lzma_filter, 2> chain = {
        {{isLzma1 ? LZMA_FILTER_LZMA1 : LZMA_FILTER_LZMA2, &options}, {LZMA_VLI_UNKNOWN}}};
    // Leaves room for data that doesn't shrink. If it still runs out, the encoder reports an error
    // and this throws.
    Bytes packed(contents.size() * 9 / 8 + 1024);
    // The encoder appends at this position and moves it on. LZMA1 has five property bytes and
    // LZMA2 one, so the stream starts right behind them and the final value counts both.
    size_t size = isLzma1 ? 5 : 1;
    if (lzma_properties_encode(chain.data(), packed.data()) != LZMA_OK ||
        lzma_raw_buffer_encode(chain.data(), nullptr, contents.data(), contents.size(), packed.data(), &size,
                               packed.size()) != LZMA_OK) {
        throw std::runtime_error("LZMA failed");
    }
    packed.resize(size);
    return packed;
}

std::string Deflate(std::string_view contents) {
    Bytes packed(compressBound(contents.size()));
    uLongf size = packed.size();
    compress(packed.data(), &size, AsBytes(contents).data(), contents.size());
    return std::string(AsText(packed).substr(0, size));
}

// Turns the relative operand of each E8 or E9 into an absolute target, counted from the start of
// this one file. An E8 at 0x100 with operand 0x10 ends at 0x105, so 0x115 is stored. The length
// never changes, so sizes taken before filtering still hold.
std::string FilterCalls(std::string code) {
    constexpr size_t kBlock = 0x10000;
    for (size_t block = 0; block < code.size(); block += kBlock) {
        const size_t end = std::min(block + kBlock, code.size());
        // An instruction that would cross a 64 KiB block stays as it is: at 0xFFFC its five bytes
        // would end at 0x10001.
        for (size_t at = block; at + 5 <= end; ++at) {
            if (code[at] != '\xE8' && code[at] != '\xE9') {
                continue;
            }
            if (char& top = code[at + 4]; top == '\0' || top == '\xFF') {
                const uint32_t target = ByteReader(AsBytes(code), at + 1).U32() + at + 5;
                // Must run before the copy below, which overwrites the byte tested here. Only 24
                // bits of the target are stored; the top byte is flipped if bit 23 of the relative
                // operand was set.
                top = static_cast<char>((code[at + 3] & 0x80) != 0 ? ~top : top);
                std::memcpy(&code[at + 1], &target, 3);
            }
            // Skips the operand, changed or not, so that an E8 inside it isn't taken for an
            // instruction.
            at += 4;
        }
    }
    return code;
}

void WriteUnicode(ByteWriter& out, std::string_view latin1) {
    // The length counts bytes, not characters: "check" gives 10.
    out.U32(latin1.size() * 2);
    for (const uint8_t character : AsBytes(latin1)) {
        out.U16(character);
    }
}

Bytes HeaderOf(const Installer& installer) {
    ByteWriter out;
    for (int index = 0; index < 28; ++index) {
        WriteUnicode(out, index % 3 == 0 ? "Stand-in" : "");
    }
    for (const std::string_view text : {"licence", "", "", "script"}) {
        out.U32(text.size()).Text(text);
    }
    out.Zeros(28).U32(installer.files.size()).U32(installer.data.size()).Zeros(28);
    // Where a real header has its languages, messages and folders.
    WriteUnicode(out, "{app}\\data");
    // The string before this starts like a destination name but belongs to no file entry, and this
    // text has no length in front of it.
    out.Text("other lists, of other layouts");
    for (const Installer::FileEntry& file : installer.files) {
        const std::array<std::string, 10> strings = {
            "", file.destName, "", "", "", "", "", "check", file.afterInstall, file.beforeInstall};
        for (const std::string& text : strings) {
            WriteUnicode(out, text);
        }
        out.Zeros(20).Write(file.location).Zeros(18).U8(file.fileType);
    }
    return out.Text("icons and registry keys").Take();
}

// An entry has no strings and takes 74 bytes, so entry n starts at 74 * n.
Bytes DataEntriesOf(const Installer& installer) {
    ByteWriter out;
    for (const Installer::DataEntry& entry : installer.data) {
        out.Zeros(8).U32(entry.startOffset).U64(entry.chunkSuboffset).U64(entry.fileSize);
        out.U64(entry.chunkSize).Zeros(36).U16(entry.flags);
    }
    return out.Take();
}

// Writes a checksummed head, then pieces of up to 4096 bytes, each behind its own checksum. The
// size in the head includes those checksums: 5000 packed bytes become pieces of 4096 and 904 and
// count as 5008. Compressed blocks use LZMA1 even where the chunks use LZMA2.
void WriteBlock(ByteWriter& out, ByteSpan contents, bool compressed) {
    const Bytes packed = Compress(contents, compressed ? Compression::kLzma1 : Compression::kStored);
    ByteWriter stored;
    for (ByteReader reader(packed); reader.Remaining() > 0;) {
        const ByteSpan piece = reader.Take(std::min<size_t>(reader.Remaining(), 4096));
        stored.U32(Crc(piece)).Append(piece);
    }
    const Bytes head = ByteWriter().U32(stored.Size()).U8(compressed ? 1 : 0).Take();
    out.U32(Crc(head)).Append(head).Append(stored.View());
}

// Fills an installer's data entries and chunks.
class ChunkWriter {
public:
    ChunkWriter(Installer& installer, const InstallerOptions& options)
        : installer_(installer), options_(options) {}

    // Returns the index of the data entry for these bytes, adding one only for contents not seen
    // before. In a solid installer, files of 10 and 20 bytes get the same start offset and the
    // suboffsets 0 and 10.
    int32_t Store(const std::string& bytes) {
        const auto [known, isNew] = locations_.try_emplace(bytes, installer_.data.size());
        if (isNew) {
            const int flags = (options_.callFilter ? kCallFilterFlag : 0) |
                              (options_.compression != Compression::kStored ? kCompressedFlag : 0);
            // The open chunk isn't in chunks yet, so the present size of chunks is where it will
            // start. Its packed size is unknown until CloseChunk, hence the 0.
            installer_.data.push_back({static_cast<uint32_t>(installer_.chunks.size()), open_.size(),
                                       bytes.size(), 0, static_cast<uint16_t>(flags)});
            open_ += options_.callFilter ? FilterCalls(bytes) : bytes;
            if (!options_.solid) {
                CloseChunk();
            }
        }
        return known->second;
    }

    void CloseChunk() {
        const Bytes stored = Compress(AsBytes(open_), options_.compression);
        // Gives each entry added since the last close the packed size of the whole chunk. That
        // size leaves out the four-byte mark written below, though the start offset points at the
        // mark.
        for (; closedEntries_ < installer_.data.size(); ++closedEntries_) {
            installer_.data[closedEntries_].chunkSize = stored.size();
        }
        const Bytes chunk = ByteWriter().Text("zlb\x1A").Append(stored).Take();
        installer_.chunks.insert(installer_.chunks.end(), chunk.begin(), chunk.end());
        open_.clear();
    }

private:
    Installer& installer_;
    const InstallerOptions& options_;
    std::map<std::string, int32_t> locations_;
    std::string open_;
    size_t closedEntries_ = 0;
};

}  // namespace

Installer::Installer(const std::map<std::string, std::string>& contents, const InstallerOptions& options)
    : compressBlocks(options.compression != Compression::kStored) {
    ChunkWriter writer(*this, options);
    for (const auto& [name, bytes] : contents) {
        if (options.partSize == 0) {
            files.push_back({"{app}\\" + name, "", "", writer.Store(bytes)});
            continue;
        }
        // Rounds up, so 10 bytes in parts of 4 give parts of 4, 4 and 2. An empty file still gets
        // one part, which carries its name.
        const size_t count = std::max<size_t>((bytes.size() + options.partSize - 1) / options.partSize, 1);
        for (size_t index = 0; index < count; ++index) {
            const std::string part = bytes.substr(index * options.partSize, options.partSize);
            const std::string packed = Deflate(part);
            files.push_back(
                {FormatToString("{tmp}/%zu", files.size()),
                 FormatToString("after_install('0f', %zu, %zu)", packed.size(), part.size()),
                 index == 0 ? FormatToString("before_install('0f', '%s', %zu)", name.c_str(), count) : "",
                 writer.Store(packed)});
        }
    }
    // Without this a solid installer would have no chunk at all, and its entries would keep a
    // chunk size of 0. Otherwise Store has closed each chunk already.
    if (options.solid) {
        writer.CloseChunk();
    }
    // The uninstaller, which has neither a name nor data.
    files.push_back({.fileType = 1});
}

std::string Installer::Serialize() const {
    constexpr size_t kTableLength = 44;
    Bytes header = HeaderOf(*this);
    Bytes dataEntries = DataEntriesOf(*this);
    if (tamper) {
        // Changes local copies, so the Installer itself stays as it was.
        tamper(header, dataEntries);
    }

    // A real loader's code holds the table's ID too, without a table behind it.
    ByteWriter out;
    out.Text("MZ").Zeros(62).Text(tableId).Zeros(52);
    // The stub takes 128 bytes with a 12-byte ID, so the table starts there and the chunks at 172.
    // The table's length is 12 for the ID, 20 zeros, two offsets of 4 and a checksum of 4.
    const size_t chunksOffset = out.Size() + kTableLength;
    ByteWriter table;
    table.Text(tableId).Zeros(20).U32(chunksOffset + chunks.size()).U32(chunksOffset);
    out.Append(table.View()).U32(Crc(table.View())).Append(chunks);
    // The version field is 64 bytes long, so version may not be longer.
    out.Text(version).Zeros(64 - version.size());
    WriteBlock(out, header, compressBlocks);
    WriteBlock(out, dataEntries, compressBlocks);
    return std::string(AsText(out.View()));
}

void WriteInstaller(const fs::path& gameFolder, const fs::path& installer, const InstallerOptions& options) {
    std::map<std::string, std::string> contents;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(gameFolder)) {
        // Only files are packed, so an empty folder leaves no trace.
        if (entry.is_regular_file()) {
            const fs::path name = entry.path().lexically_relative(gameFolder);
            contents[ReplaceAll(name.native(), "/", "\\")] = Slurp(entry.path());
        }
    }
    Spill(installer, Installer(contents, options).Serialize());
}

}  // namespace vantral
