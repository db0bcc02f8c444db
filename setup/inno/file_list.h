// Turns the installer's entries into the files to write. GOG splits a file into zlib-compressed parts
// with meaningless names, and leaves its real name and the parts' sizes in calls to the installer's
// script:
//
//     before_install('checksum', 'data\big.dat', 3)      on the first of three parts
//     after_install('checksum', storedSize, size)        on each of them
#pragma once

#include <span>
#include <string>
#include <vector>

#include "setup/inno/header.h"

namespace vantral {

struct InnoPiece {
    InnoDataEntry data;
    bool isZlibPart = false;
    uint64_t size = 0;  // once inflated
};

// Made either of one plain piece or of zlib parts.
struct InnoOutputFile {
    std::string name;  // relative, with backslashes, and safe to write below any folder
    std::vector<InnoPiece> pieces;
};

std::vector<InnoOutputFile> ListOutputFiles(std::span<const InnoFileEntry> entries);

}  // namespace vantral
