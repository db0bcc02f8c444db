// Loads the recompiled game: a 32-bit ELF shared object that refers to nothing outside itself. TinyCC
// leaves relocations in its code, which the system's loader may refuse, so Vantral has its own.
#pragma once

#include <optional>
#include <string>

#include "common/byte_reader.h"
#include "core/game/runtime/abi.h"
#include "core/platform/windows_abi.h"

namespace vantral {

// Stays loaded for good.
struct RecompLibrary {
    uint32_t base = 0;
    uint32_t size = 0;
    const RcModule* (*module)() = nullptr;

    [[nodiscard]] bool Holds(uint32_t address, uint64_t length = 1) const {
        return address >= base && address - base + length <= size;
    }
};

// The reason for a refusal completes the sentence "The recompiled game ...".
std::optional<RecompLibrary> LoadRecompLibrary(const std::string& path, std::string& reason);

}  // namespace vantral
