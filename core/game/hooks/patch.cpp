/*
 * Overwrites machine code so that the game's functions and calls lead elsewhere. Wrapping a
 * function compares its first bytes, copies them into a new trampoline that jumps back behind
 * them, and only then patches the start. Each such pair is recorded, so that the trampoline can be
 * retargeted later. Redirecting a call changes its operand and hands back the old target.
 */
#include "core/game/hooks/patch.h"

#include "common/byte_writer.h"
#include "core/platform/log.h"
#include "core/platform/virtual_memory.h"

namespace vantral {
namespace {

std::vector<HookRecord> hookList;

Bytes Branch(uint8_t opcode, uint32_t address, uint32_t target) {
    // The operand counts from the end of the five-byte instruction: a jump at 0x1000 to 0x1010
    // stores 0x0B. For a target further back the subtraction wraps, and the processor's addition
    // wraps back.
    return ByteWriter().U8(opcode).U32(target - (address + kBranchSize)).Take();
}

}  // namespace

bool GameBytesAre(uint32_t address, ByteSpan expected) {
    return std::ranges::equal(ByteSpan(PointerAt<uint8_t>(address), expected.size()), expected);
}

void PatchJump(uint32_t address, uint32_t target) {
    PlatformPatchCode(PointerAt(address), Branch(kOpcodeJump, address, target));
}

uint32_t HookFunction(uint32_t address, ByteSpan expected, uint32_t replacement) {
    if (!GameBytesAre(address, expected)) {
        LogPrintf("camera: function at %08x not recognised", address);
        return 0;
    }
    const uint32_t trampoline = AddressOf(PlatformAllocExecutable(expected.size() + kBranchSize));
    if (trampoline == 0) {
        return 0;
    }
    std::ranges::copy(expected, PointerAt<uint8_t>(trampoline));
    // The copied bytes run at another address, so they must hold no relative branch, and they must
    // span at least the five bytes that the patch overwrites, or this jump would land inside it.
    WriteJump(trampoline + expected.size(), address + expected.size());
    PatchJump(address, replacement);
    hookList.push_back({address, trampoline});
    return trampoline;
}

uint32_t RedirectCall(uint32_t site, uint32_t target) {
    ByteReader instruction({PointerAt<uint8_t>(site), kBranchSize});
    if (instruction.U8() != kOpcodeCall) {
        return 0;
    }
    const uint32_t formerTarget = site + kBranchSize + instruction.U32();
    PlatformPatchCode(PointerAt(site), Branch(kOpcodeCall, site, target));
    return formerTarget;
}

Bytes ExceptionPrologue(uint32_t scopeTable) {
    constexpr uint8_t kPushMinusOne[] = {0x6A, 0xFF};
    return ByteWriter().Append(kPushMinusOne).U8(kOpcodePush).U32(scopeTable).Take();
}

std::span<const HookRecord> InstalledHooks() { return hookList; }

void WriteJump(uint32_t address, uint32_t target) {
    std::ranges::copy(Branch(kOpcodeJump, address, target), PointerAt<uint8_t>(address));
}

}  // namespace vantral
