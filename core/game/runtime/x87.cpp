/*
 * Moves x87 state between three places: the processor, the RcCpu and the memory images that the
 * save and environment instructions use. TakeX87FromProcessor empties the hardware stack into
 * cpu.st and GiveX87ToProcessor pushes the values back, so the hardware stack is empty between the
 * two. StoreEnvironment and RtFldenv translate this split state to and from the 28-byte
 * environment, and RtFnsave and RtFrstor add the values behind it. RtFldcw keeps cpu.fcw equal to
 * the processor's control word.
 */
#include "core/game/runtime/x87.h"

#include <algorithm>
#include <cstring>

namespace vantral {
namespace {

constexpr uint32_t kRegisters = 8;
constexpr uint32_t kValueSize = 10;
constexpr uint32_t kInitialControlWord = 0x37F;
constexpr uint32_t kExceptionBits = 0x3F;
constexpr uint32_t kStatusWithoutStack = 0x80FF;
constexpr uint32_t kTopShift = 11;
constexpr uint32_t kEmptyTag = 3;
constexpr uint32_t kAllEmpty = 0xFFFF;

// As FNSTENV stores it in 32-bit protected mode. FNSAVE puts ST(0) to ST(7) after it.
struct Environment {
    uint16_t controlWord, unused2;
    uint16_t statusWord, unused6;
    uint16_t tagWord, unused10;
    uint32_t lastInstruction[4];

    [[nodiscard]] bool IsEmpty(uint32_t physical) const {
        // Each physical register has two tag bits. The remainder lets a caller pass top plus
        // position: 9 means register 1, so bits 2 and 3.
        return (tagWord >> 2 * (physical % kRegisters) & kEmptyTag) == kEmptyTag;
    }
};
static_assert(sizeof(Environment) == 28);

fp_t& StackValue(RcCpu& cpu, uint32_t position) { return cpu.st[(cpu.ftop + position) % kRegisters]; }

uint32_t SavedValueAddress(uint32_t area, uint32_t position) {
    // Position 1 of an area at 0 is at 28 + 10 = 38.
    return area + sizeof(Environment) + position * kValueSize;
}

void StoreEnvironment(RcCpu& cpu, uint32_t address) {
    Environment environment{.controlWord = static_cast<uint16_t>(cpu.fcw),
                            .statusWord = static_cast<uint16_t>(RtFsw(&cpu))};
    // Tags go by physical register, not by position. With top 6 and depth 2, positions 2 to 7 are
    // registers 0 to 5, which gives 0x0FFF; the two filled registers keep tag 0.
    for (uint32_t position = X87Depth(cpu); position < kRegisters; ++position) {
        environment.tagWord |= kEmptyTag << 2 * ((cpu.ftop + position) % kRegisters);
    }
    *PointerAt<Environment>(address) = environment;
}

}  // namespace

// The comparison is signed, so a count that fell to -1 gives 0, not 8.
uint32_t X87Depth(const RcCpu& cpu) { return std::clamp<int32_t>(cpu.fdepth, 0, kRegisters); }

void TakeX87FromProcessor(RcCpu& cpu) {
    // FNSTENV masks every exception, which FLDCW undoes.
    Environment environment;
    asm volatile("fnstenv %0; fldcw %0" : "=m"(environment));
    cpu.fcw = environment.controlWord;
    cpu.fdepth = 0;
    for (uint32_t physical = 0; environment.tagWord != kAllEmpty && physical < kRegisters; ++physical) {
        cpu.fdepth += environment.IsEmpty(physical) ? 0 : 1;
    }
    // The values count as pushes below the current top: three values on top 0 give top 5.
    // GiveX87ToProcessor adds the same depth back.
    cpu.ftop = (cpu.ftop - cpu.fdepth) % kRegisters;
    for (uint32_t position = 0; position < cpu.fdepth; ++position) {
        // Each store pops, so the next value is ST(0) in turn.
        asm volatile("fstpt %0" : "=m"(StackValue(cpu, position)));
    }
}

void GiveX87ToProcessor(RcCpu& cpu) {
    const uint32_t depth = X87Depth(cpu);
    // Deepest first, so that position 0 is pushed last and becomes ST(0). The top may change only
    // afterwards, since StackValue counts from it.
    for (uint32_t position = depth; position-- > 0;) {
        asm volatile("fldt %0" : : "m"(StackValue(cpu, position)));
    }
    cpu.ftop = (cpu.ftop + depth) % kRegisters;
    cpu.fdepth = 0;
}

void RtFldcw(RcCpu* cpu, uint32_t controlWord) {
    const auto word = static_cast<uint16_t>(controlWord);
    cpu->fcw = word;
    asm volatile("fldcw %0" : : "m"(word));
}

void RtFninit(RcCpu* cpu) {
    cpu->ftop = 0;
    cpu->fdepth = 0;
    cpu->fcc = 0;
    RtFldcw(cpu, kInitialControlWord);
}

uint32_t RtFsw(RcCpu* cpu) {
    uint16_t status;
    asm volatile("fnstsw %0" : "=a"(status));
    // The top comes from the RcCpu because the values are there: top 5 gives 0x2800.
    return (status & kExceptionBits) | (cpu->ftop % kRegisters) << kTopShift | (cpu->fcc & kX87Conditions);
}

void RtFnclex(RcCpu* /*cpu*/) { asm volatile("fnclex"); }

void GAME_CDECL RtFnsave(RcCpu* cpu, uint32_t address) {
    // This has to come before RtFninit, which resets the top and depth that it records.
    StoreEnvironment(*cpu, address);
    for (uint32_t position = 0; position < kRegisters; ++position) {
        std::memcpy(PointerAt(SavedValueAddress(address, position)), &StackValue(*cpu, position), kValueSize);
    }
    RtFnclex(cpu);
    RtFninit(cpu);
}

void GAME_CDECL RtFrstor(RcCpu* cpu, uint32_t address) {
    // Loads the top first, since StackValue needs it to find each value's place.
    RtFldenv(cpu, address);
    for (uint32_t position = 0; position < kRegisters; ++position) {
        std::memcpy(&StackValue(*cpu, position), PointerAt(SavedValueAddress(address, position)), kValueSize);
    }
}

void GAME_CDECL RtFnstenv(RcCpu* cpu, uint32_t address) {
    StoreEnvironment(*cpu, address);
    // Masks only after the store, so that the saved control word keeps the game's own mask.
    RtFldcw(cpu, cpu->fcw | kExceptionBits);
}

void GAME_CDECL RtFldenv(RcCpu* cpu, uint32_t address) {
    const Environment stored = *PointerAt<Environment>(address);
    cpu->fcw = stored.controlWord;
    cpu->fcc = stored.statusWord & kX87Conditions;
    cpu->ftop = (stored.statusWord >> kTopShift) % kRegisters;
    cpu->fdepth = 0;
    // Depth is the run of filled registers from the top and ends at the first empty one. Top 6
    // with tags 0x0FFF gives 2.
    while (cpu->fdepth < kRegisters && !stored.IsEmpty(cpu->ftop + cpu->fdepth)) {
        ++cpu->fdepth;
    }
    // The processor gets the control word and exception flags but an empty stack with top 0. If it
    // took the stored tags, GiveX87ToProcessor could push onto registers marked as filled.
    const Environment own{.controlWord = stored.controlWord,
                          .statusWord = static_cast<uint16_t>(stored.statusWord & kStatusWithoutStack),
                          .tagWord = kAllEmpty};
    asm volatile("fldenv %0" : : "m"(own));
}

fp_t RtRf80(uint32_t address) {
    fp_t value;
    asm volatile("fldt (%1)" : "=t"(value) : "r"(address) : "memory");
    return value;
}

void RtWf80(uint32_t address, fp_t value) {
    asm volatile("fstpt (%1)" : : "t"(value), "r"(address) : "st", "memory");
}

}  // namespace vantral
