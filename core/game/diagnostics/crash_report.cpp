/*
 * Logs a processor fault in detail: registers, a stretch of the stack, and the recompiled
 * functions that the instruction pointer and the stack words fall in. OnCrash counts the faults
 * and sends the first eight through LogCrashReport. The readable part of the stack is measured
 * once, and both the dump and the search for callers work on that span. A fault on a filler byte
 * within the game's range then ends the process, after its report is in the log.
 */
#include "core/game/diagnostics/crash_report.h"

#include <cstdio>

#include "core/game/current_game.h"
#include "core/game/fatal.h"
#include "core/game/runtime/recompiled_game.h"
#include "core/platform/log.h"
#include "core/platform/memory_map.h"

// The fault may have happened inside malloc, so the report is put together in fixed buffers.

namespace vantral {
namespace {

constexpr int kReportedFaults = 8;
constexpr size_t kWordsSearched = 64;
constexpr size_t kWordsDumped = 48;
constexpr size_t kWordsPerLine = 8;
constexpr uint8_t kLeftOutFiller = 0xF4;

std::span<const uint32_t> ReadableStack(uint32_t esp) {
    const auto* words = PointerAt<const uint32_t>(esp);
    size_t count = 0;
    // Each word is checked before it is counted, from esp upwards, so a bad esp or the end of the
    // stack gives a short or empty span instead of a second fault.
    while (count < kWordsSearched && PlatformCheckMemory(words + count, sizeof *words)) {
        ++count;
    }
    return {words, count};
}

void LogStackDump(std::span<const uint32_t> stack) {
    // Only whole lines are printed: 20 readable words give two lines and leave out the last four.
    for (size_t first = 0; first + kWordsPerLine <= std::min(stack.size(), kWordsDumped);
         first += kWordsPerLine) {
        const uint32_t* word = &stack[first];
        LogPrintf("  stack+%02zx: %08x %08x %08x %08x %08x %08x %08x %08x", first * sizeof *word, word[0],
                  word[1], word[2], word[3], word[4], word[5], word[6], word[7]);
    }
}

void LogRecompiledCallers(std::span<const uint32_t> stack) {
    // An entry takes at most 20 characters, so the buffer holds all 64 words as matches, with room
    // for the terminator.
    char callers[kWordsSearched * sizeof " 12345678(+12345678)"];
    size_t length = 0;
    for (const uint32_t word : stack) {
        if (const std::optional<RecompiledPlace> place = RecompiledFunctionAt(word)) {
            length += std::snprintf(callers + length, sizeof callers - length, " %08x(+%x)", place->function,
                                    place->offset);
        }
    }
    if (length > 0) {
        LogPrintf("  recompiled code on the stack:%s", callers);
    }
}

void LogCrashReport(const FaultInfo& fault) {
    LogPrintf("EXCEPTION 0x%08x at eip=%08x (%s) access %u address %08x", fault.code, fault.eip,
              IsInGameRange(fault.eip) ? "game" : "other", fault.access, fault.address);
    LogPrintf("  eax=%08x ebx=%08x ecx=%08x edx=%08x esi=%08x edi=%08x ebp=%08x esp=%08x", fault.eax,
              fault.ebx, fault.ecx, fault.edx, fault.esi, fault.edi, fault.ebp, fault.esp);
    const std::span<const uint32_t> stack = ReadableStack(fault.esp);
    LogStackDump(stack);
    if (const std::optional<RecompiledPlace> place = RecompiledFunctionAt(fault.eip)) {
        LogPrintf("  in the recompiled code of %08x (+%x)", place->function, place->offset);
    }
    LogRecompiledCallers(stack);
}

bool IsLeftOutInstruction(uint32_t eip) {
    const auto* instruction = PointerAt<const uint8_t>(eip);
    // The order matters: the byte is read only once its address is known to be in the game's range
    // and readable.
    return IsInGameRange(eip) && PlatformCheckMemory(instruction, 1) && *instruction == kLeftOutFiller;
}

}  // namespace

void OnCrash(const FaultInfo& fault) {
    static std::atomic<uint32_t> faults = 0;
    if (++faults > kReportedFaults) {
        return;
    }
    LogCrashReport(fault);
    if (IsLeftOutInstruction(fault.eip)) {
        FatalError(
            "The game reached its original code at %08x, which Vantral no longer carries (it runs the game "
            "only from its recompiled code), and has to stop.\n\n%s",
            fault.eip, kSendTheLog);
    }
}

}  // namespace vantral
