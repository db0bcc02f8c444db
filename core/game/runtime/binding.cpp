/*
 * Puts the recompiled library in place of the game's own functions. The library is loaded and
 * checked against the game and its own bounds, and is handed the runtime table before any game
 * code can reach it. Then each function's start becomes a jump to an entry stub, except where
 * Vantral has hooked it; there the hook stays and its trampoline leads to the stub instead. Last
 * come the lookup tables. Hooks must be installed beforehand, since they are recognised by the
 * jump already standing at the function's start.
 */
#include "core/game/runtime/binding.h"

#include "core/game/current_game.h"
#include "core/game/diagnostics/recomp_profile.h"
#include "core/game/fatal.h"
#include "core/game/hooks/patch.h"
#include "core/game/runtime/context.h"
#include "core/game/runtime/recompiled_game.h"
#include "core/game/runtime/slots.h"
#include "core/game/runtime/transitions.h"
#include "core/platform/file.h"
#include "core/platform/ini.h"
#include "core/platform/log.h"
#include "core/platform/process.h"
#include "core/platform/settings.h"
#include "core/platform/virtual_memory.h"

namespace vantral {
namespace {

std::string LibraryName() {
    return missionPackMode ? "Vantral-recomp-EagleWatch.so" : "Vantral-recomp-RainbowSix.so";
}

[[noreturn]] void RecompLibraryFatal(const std::string& reason) {
    FatalStop("recomp: " + reason,
              reason +
                  "\n\nRun Vantral's setup again: it makes this file from your own copy of the game, and "
                  "Vantral runs the game from it.");
}

[[noreturn]] void RefuseLibrary(const std::string& reason) {
    RecompLibraryFatal("The recompiled game (" + LibraryName() + ") " + reason + ".");
}

RecompLibrary OpenLibrary(const std::string& path) {
    if (!PlatformFileExists(path)) {
        RefuseLibrary("is missing from Vantral's folder");
    }
    std::string reason;
    const std::optional<RecompLibrary> library = LoadRecompLibrary(path, reason);
    if (!library) {
        RefuseLibrary(reason);
    }
    return *library;
}

// Checks that each table lies inside the library before its entries are read; the short-circuiting
// order matters, as a bad pointer or count would otherwise be followed.
bool TablesAreSound(const RcModule& module, const RecompLibrary& library) {
    const auto holds = [&library](const auto* table, uint64_t count) {
        return count == 0 || library.Holds(AddressOf(table), count * sizeof *table);
    };
    // Requires that the game address leaves room inside the image and that the compiled function
    // lies in the library. A start four bytes before the image's end is refused, because the jump
    // needs five, but an inner entry there passes with its room of one.
    const auto leadsIn = [&library](const RcEntry& entry, uint64_t room) {
        return entry.addr >= kGameSectionsStart &&
               entry.addr + room <= kGameBase + currentGameProfile->sizeOfImage &&
               library.Holds(AddressOf(entry.fn));
    };
    return library.Holds(AddressOf(module.bind)) && holds(module.fns, module.count) &&
           holds(module.all, module.nall) && holds(module.inner, module.ninner) &&
           holds(module.innerParent, module.ninner) &&
           std::all_of(module.fns, module.fns + module.count,
                       [&](const RcEntry& entry) { return leadsIn(entry, kBranchSize); }) &&
           std::all_of(module.inner, module.inner + module.ninner,
                       [&](const RcEntry& entry) { return entry.fn == nullptr || leadsIn(entry, 1); });
}

const RcModule& CheckedModule(const RecompLibrary& library) {
    const RcModule* module = library.module();
    // The header itself must lie in the library before any of its fields is read.
    if (!library.Holds(AddressOf(module), sizeof *module) || module->count == 0 || module->fns == nullptr) {
        RefuseLibrary("is damaged");
    }
    if (module->abi != RC_ABI_VERSION) {
        RefuseLibrary("was made by the setup of another version of Vantral");
    }
    // The function addresses hold for one exact build of the game, so patching with a library made
    // from another would overwrite unrelated code.
    if (module->gameStamp != currentGameProfile->timeDateStamp ||
        module->gameSize != currentGameProfile->sizeOfImage) {
        RefuseLibrary("was made from another copy of the game than the one in Vantral");
    }
    if (!TablesAreSound(*module, library)) {
        RefuseLibrary("is damaged");
    }
    return *module;
}

bool IsHooked(uint32_t start) {
    // Being listed is not enough, since a hook whose expected bytes did not match was never
    // written. The function then still begins with the game's own code and is patched like the
    // others.
    return std::ranges::count(currentGameProfile->HookedFunctions(), start) > 0 &&
           *PointerAt<uint8_t>(start) == kOpcodeJump;
}

// Gives the functions whose start now leads to their entry stub. The game's image is writable throughout.
std::vector<RcEntry> PatchFunctionStarts(std::span<const RcEntry> functions) {
    // One block holds a stub for every function, hooked ones included, at a fixed stride.
    uint32_t stub = AddressOf(PlatformAllocExecutable(functions.size() * kEntryStubSize));
    if (stub == 0) {
        RecompLibraryFatal("There was no memory for the recompiled game.");
    }
    std::vector<RcEntry> patched;
    for (const RcEntry& function : functions) {
        WriteEntryStub(stub, function.fn);
        if (IsHooked(function.addr)) {
            // Writing the jump here would erase the hook. The stub is kept by address instead, for
            // RedirectHooksToRecompiled.
            recompiledGame.hookedStubs[function.addr] = stub;
        } else {
            WriteJump(function.addr, stub);
            patched.push_back(function);
        }
        stub += kEntryStubSize;
    }
    return patched;
}

// A trampoline would go on into instructions that the setup has left out.
void RedirectHooksToRecompiled() {
    for (const HookRecord& hook : InstalledHooks()) {
        // A hooked function that was not recompiled keeps its trampoline into the game's code.
        if (recompiledGame.hookedStubs.contains(hook.address)) {
            // The hook goes on calling the same trampoline address, so only the code there changes
            // and the hook needs no new pointer.
            WriteJump(hook.trampoline, recompiledGame.hookedStubs[hook.address]);
            LogPrintf("recomp: Vantral's hook of %08x goes on to the recompiled function", hook.address);
        }
    }
}

// Takes the patched starts by value and adds the inner entries to them. Hooked starts are absent
// from the list, as PatchFunctionStarts leaves them out.
void BuildTables(const RcModule& module, std::vector<RcEntry> entries) {
    for (uint32_t index = 0; index < module.ninner; ++index) {
        if (const RcEntry& inner = module.inner[index]; inner.fn != nullptr) {
            entries.push_back(inner);
            // A parent of 0 stands for none, so such an entry is found by address but gets no
            // place in catchParents.
            if (module.innerParent[index] != 0) {
                recompiledGame.catchParents.emplace(inner.addr, module.innerParent[index]);
            }
        }
    }
    recompiledGame.entries = EntryTable(entries);
    recompiledGame.functionStarts = {module.all, module.nall};
    recompiledGame.inHostOrder.assign(module.fns, module.fns + module.count);
    // Sorted by where the compiled code lies, not by game address, and over all functions, hooked
    // ones included.
    std::ranges::stable_sort(recompiledGame.inHostOrder, {},
                             [](const RcEntry& entry) { return AddressOf(entry.fn); });
}

}  // namespace

void BindRecompiledGame() {
    // A path in the settings takes the place of the default library, but passes through the same
    // checks.
    std::string path = IniReadString(SettingsFile(), "Debug", "RecompLibrary");
    if (path.empty()) {
        path = GameFolder() + LibraryName();
    }
    recompiledGame.library = OpenLibrary(path);
    const RcModule& module = CheckedModule(recompiledGame.library);
    // Has to come before the patching, which makes the library's functions reachable from the
    // game.
    module.bind(&runtimeTable);
    LogPrintf("recomp: %u recompiled functions (%s)", module.count, path.c_str());

    const std::vector<RcEntry> patched = PatchFunctionStarts({module.fns, module.count});
    // Relies on the stubs that PatchFunctionStarts has just stored for hooked functions.
    RedirectHooksToRecompiled();
    BuildTables(module, patched);
    // Set only once the starts, trampolines and tables are all in place.
    recompInUse = true;
    CurrentRecompContext();
    LogPrintf("recomp: %zu recompiled functions in use, %u entries inside them, %zu hooked by Vantral",
              patched.size(), module.ninner, recompiledGame.hookedStubs.size());

    if (IniReadInt(SettingsFile(), "Debug", "RecompProfile", 0) != 0) {
        RecompProfileStart();
    }
}

}  // namespace vantral
