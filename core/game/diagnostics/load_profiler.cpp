/*
 * Watches for a gap between presented frames and, while it lasts, logs a count of the places where
 * the listed threads were found. The thread made by LoadProfilerStart compares lastFrameMillis
 * with the clock every half second and runs SampleRound once the gap is long enough. A round
 * samples the threads in turn, describes each sample as text and counts equal texts. The thread
 * list is shared with LoadProfilerAddThread under threadsMutex.
 */
#include "core/game/diagnostics/load_profiler.h"

#include <map>
#include <mutex>

#include "common/text.h"
#include "core/game/current_game.h"
#include "core/platform/clock.h"
#include "core/platform/log.h"
#include "core/platform/module.h"
#include "core/platform/signals.h"

namespace vantral {
namespace {

constexpr size_t kMostThreads = 1 + 16;
constexpr uint32_t kCheckMillis = 500;
constexpr size_t kSamplesPerRound = 40;
constexpr uint32_t kSampleMillis = 25;
constexpr int kCallersShown = 3;

// The stretch right above the game, where a caller is marked as Vantral's own.
constexpr uint32_t kOwnCodeEnd = 0x99B000;

std::mutex threadsMutex;
std::vector<std::shared_ptr<PlatformThread>> threads;

// Hands out a copy, so that the lock is not held through a round's sleeps and the shared pointers
// keep the threads' objects alive meanwhile.
std::vector<std::shared_ptr<PlatformThread>> ListedThreads() {
    const std::lock_guard lock(threadsMutex);
    return threads;
}

bool IsOwnCode(uint32_t address) { return address >= kGameRangeEnd && address < kOwnCodeEnd; }

std::string Describe(size_t label, const ThreadSample& sample) {
    const ModuleLocation module = PlatformModuleOfAddress(sample.eip);
    const std::string name(FileNameOf(module.fileName));
    std::string text = FormatToString("T%zu %s+%x", label, name.c_str(), sample.eip - module.base);
    bool ownCodeShown = IsOwnCode(sample.eip);
    int callers = 0;
    for (const uint32_t word : sample.stack) {
        // Any stack word in range is taken for a caller, so stale values can appear too. Vantral's
        // own code is named once at most, and not again when eip is already in it.
        if (!ownCodeShown && IsOwnCode(word)) {
            text += FormatToString(" <vantral:%08x", word);
            ownCodeShown = true;
        } else if (IsGameCode(word)) {
            text += FormatToString(" <%08x", word);
            if (++callers == kCallersShown) {
                break;
            }
        }
    }
    return text;
}

void SampleRound(uint32_t lastFrame) {
    const std::vector<std::shared_ptr<PlatformThread>> listed = ListedThreads();
    std::map<std::string, int> counts;
    // Forty samples at 25 ms make a round of about a second; four threads get ten each. The test
    // for an empty list also keeps the modulo from dividing by zero.
    for (size_t index = 0; index < kSamplesPerRound && !listed.empty(); ++index) {
        const size_t label = index % listed.size();
        if (const std::optional<ThreadSample> sample = PlatformSampleThread(*listed[label])) {
            ++counts[Describe(label, *sample)];
        }
        PlatformSleep(kSampleMillis);
    }
    std::string lines;
    for (const auto& [text, count] : counts) {
        lines += FormatToString("\n    %3d %s", count, text.c_str());
    }
    LogPrintf("profile (no frame for %u ms):%s", ClockMillis() - lastFrame, lines.c_str());
}

}  // namespace

void LoadProfilerAddThread(const std::shared_ptr<PlatformThread>& thread) {
    const std::lock_guard lock(threadsMutex);
    if (thread && threads.size() < kMostThreads) {
        threads.push_back(thread);
    }
}

void LoadProfilerStart(uint32_t gapMillis) {
    PlatformCreateThread([gapMillis]() -> uint32_t {
        while (true) {
            PlatformSleep(kCheckMillis);
            const uint32_t lastFrame = lastFrameMillis;
            // Zero means that no frame has been presented yet, so the time before the first one is
            // not profiled.
            if (lastFrame != 0 && ClockMillis() - lastFrame >= gapMillis) {
                SampleRound(lastFrame);
            }
        }
    });
}

}  // namespace vantral
