// For the readers that take a path.
#pragma once

#include "common/byte_reader.h"
#include "core/platform/process.h"
#include "tests/support/game_folder.h"

namespace vantral {

// Puts the bytes into a scratch game folder, and gives the file's Windows path.
inline std::string GameFileOf(const std::string& name, ByteSpan bytes) {
    static const ScratchGameFolder folder;
    Spill(folder / name, AsText(bytes));
    return GameFolder() + name;
}

}  // namespace vantral
