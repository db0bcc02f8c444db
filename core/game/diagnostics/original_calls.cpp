/*
 * Counts, by target address, the calls that land in the game's code range and are not known hooked
 * stubs. NoteNativeCall filters the target, updates the tally under callsMutex and logs an address
 * when it first enters the tally. LogSummary reads the same state and relies on its caller holding
 * that lock.
 */
#include "core/game/diagnostics/original_calls.h"

#include <mutex>

#include "common/text.h"
#include "core/game/current_game.h"
#include "core/game/diagnostics/ranking.h"
#include "core/game/runtime/recompiled_game.h"
#include "core/platform/log.h"

namespace vantral {
namespace {

constexpr size_t kMostPlaces = 4096;
constexpr size_t kPlacesShown = 16;
constexpr uint32_t kFirstSummary = 1000;
constexpr uint32_t kSummaryInterval = 0x100000;

std::mutex callsMutex;
Tally callsByTarget;
uint32_t totalCalls = 0;

void LogSummary() {
    std::string most;
    for (const auto& [address, count] : MostFrequent(callsByTarget, kPlacesShown)) {
        most += FormatToString(" %08x:%u", address, count);
    }
    LogPrintf("recomp: %u calls into original game code (%zu places); most:%s", totalCalls,
              callsByTarget.size(), most.c_str());
}

}  // namespace

void NoteNativeCall(uint32_t target) {
    if (!IsGameCode(target) || recompiledGame.hookedStubs.contains(target)) {
        return;
    }
    const std::lock_guard lock(callsMutex);
    if (callsByTarget.contains(target)) {
        ++callsByTarget[target];
    } else if (callsByTarget.size() < kMostPlaces) {
        callsByTarget[target] = 1;
        LogPrintf("recomp: first call into original code at %08x", target);
    }
    // Summaries come at call 1000 and then at each multiple of 1,048,576. Calls to places beyond
    // the 4096 kept still count here, so the total can exceed the tally's sum.
    if (++totalCalls == kFirstSummary || totalCalls % kSummaryInterval == 0) {
        LogSummary();
    }
}

}  // namespace vantral
