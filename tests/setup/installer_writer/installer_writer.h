// Writes small Inno Setup installers, laid out like the game's GOG installer. Shares no code with the reader.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/byte_reader.h"
#include "tests/support/paths.h"

namespace vantral {

enum class Compression { kStored, kLzma1, kLzma2 };

struct InstallerOptions {
    Compression compression = Compression::kLzma2;
    bool solid = false;       // All files share one chunk.
    bool callFilter = false;  // CALL and JMP targets are stored absolute.
    size_t partSize = 0;      // Unless 0, files are split into zlib parts of this size, as GOG does.
};

// Its fields are open so that a test can spoil them.
struct Installer {
    struct FileEntry {
        std::string destName;
        std::string afterInstall;
        std::string beforeInstall;
        int32_t location = -1;
        uint8_t fileType = 0;
    };
    struct DataEntry {
        uint32_t startOffset = 0;
        uint64_t chunkSuboffset = 0;
        uint64_t fileSize = 0;
        uint64_t chunkSize = 0;
        uint16_t flags = 0;
    };

    // From names below the game's folder to contents. Equal contents are stored once.
    Installer(const std::map<std::string, std::string>& contents, const InstallerOptions& options);

    [[nodiscard]] std::string Serialize() const;

    std::string tableId = "rDlPtS\xCD\xE6\xD7\x7B\x0B\x2A";
    std::string version = "Inno Setup Setup Data (5.6.0) (u)";
    bool compressBlocks;
    std::vector<FileEntry> files;
    std::vector<DataEntry> data;
    Bytes chunks;
    // Called before the checksums are made, which would otherwise give every change away.
    std::function<void(Bytes& header, Bytes& dataEntries)> tamper;
};

// Packs every file below a game's folder.
void WriteInstaller(const fs::path& gameFolder, const fs::path& installer,
                    const InstallerOptions& options = {});

}  // namespace vantral
