// Redirecting the game's functions and calls into Vantral. Hooks are installed before the recompiled
// library is bound, and are never removed.
#pragma once

#include <span>

#include "common/byte_reader.h"
#include "core/platform/windows_abi.h"

namespace vantral {

bool GameBytesAre(uint32_t address, ByteSpan expected);

// Replaces a function for good, without looking at it.
void PatchJump(uint32_t address, uint32_t target);

template <typename Function>
void PatchJump(uint32_t address, Function* replacement) {
    PatchJump(address, AddressOf(replacement));
}

// Wraps a function that begins with the expected bytes, which must be whole instructions. Gives the
// trampoline through which the replacement calls the game's own function; or logs, changes nothing and
// gives null.
uint32_t HookFunction(uint32_t address, ByteSpan expected, uint32_t replacement);

template <typename Function>
Function* HookFunction(uint32_t address, ByteSpan expected, Function* replacement) {
    return PointerAt<Function>(HookFunction(address, expected, AddressOf(replacement)));
}

// Points a call instruction elsewhere and gives its former target; 0 when there is no call at the site.
uint32_t RedirectCall(uint32_t site, uint32_t target);

// "push -1; push scopeTable": how the game's functions with exception handling begin.
Bytes ExceptionPrologue(uint32_t scopeTable);

struct HookRecord {
    uint32_t address;
    uint32_t trampoline;
};
std::span<const HookRecord> InstalledHooks();

constexpr uint8_t kOpcodePush = 0x68;
constexpr uint8_t kOpcodeCall = 0xE8;
constexpr uint8_t kOpcodeJump = 0xE9;
constexpr uint32_t kBranchSize = 5;

// Writes a jump into memory that is known to be writable.
void WriteJump(uint32_t address, uint32_t target);

}  // namespace vantral
