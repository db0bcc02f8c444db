// Where the game's functions are, now that they are recompiled. Filled by binding and only read afterwards.
#pragma once

#include <atomic>
#include <map>

#include "core/game/runtime/entry_table.h"
#include "core/game/runtime/library.h"

namespace vantral {

struct RecompiledGame {
    RecompLibrary library;

    // Every start that is not hooked, and every place inside a function that can be entered.
    EntryTable entries;

    std::span<const uint32_t> functionStarts;   // Ascending.
    std::map<uint32_t, uint32_t> catchParents;  // From where a catch continues to its function's start.
    std::map<uint32_t, uint32_t> hookedStubs;   // From a hooked start to the function's entry stub.
    std::vector<RcEntry> inHostOrder;
};

inline RecompiledGame recompiledGame;
inline std::atomic<bool> recompInUse = false;

struct RecompiledPlace {
    uint32_t function;  // Its game address.
    uint32_t offset;    // Into its compiled C.
};

// What lies at an address of the library. Safe in a signal handler.
std::optional<RecompiledPlace> RecompiledFunctionAt(uint32_t hostAddress);

}  // namespace vantral
