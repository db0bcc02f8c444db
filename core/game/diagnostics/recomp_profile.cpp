/*
 * Samples the instruction pointer on a timer that runs on a thread's processor time, and sums the
 * samples up in windows of five seconds. The signal handler only claims a slot and stores eip;
 * WriteRecompProfile later takes the slots back, sorts the addresses into a Window and writes the
 * file and the log. RecompProfileStart has to make the buffer and install the handler before it
 * sets profileOn, because ProfileTimer::Start arms nothing until that flag is set.
 */
#include "core/game/diagnostics/recomp_profile.h"

#include <ucontext.h>

#include <csignal>
#include <utility>

#include "common/text.h"
#include "core/game/current_game.h"
#include "core/game/diagnostics/ranking.h"
#include "core/game/runtime/context.h"
#include "core/game/runtime/recompiled_game.h"
#include "core/platform/file.h"
#include "core/platform/log.h"
#include "core/platform/signals.h"
#include "core/platform/timer.h"

namespace vantral {
namespace {

constexpr timespec kSampleInterval = {0, 250'000};
constexpr uint32_t kWindowMillis = 5000;
constexpr uint32_t kMostSamples = 0x100000;
constexpr size_t kPlacesShown = 48;
constexpr size_t kPlacesPerLine = 8;

// A place outside the game is marked, and rounded so that one function's samples fall together.
constexpr uint32_t kElsewhere = 0x80000000;
constexpr uint32_t kElsewhereMask = 0x7FFFFF00;

std::atomic<bool> profileOn = false;
std::vector<std::atomic<uint32_t>> samples;
std::atomic<uint32_t> sampleCount = 0;

void OnProfileSignal(int /*signal*/, siginfo_t* /*info*/, void* context) {
    // The handler can interrupt any code, even malloc, so it neither allocates nor locks. The
    // atomic increment gives each signal its own slot. Once the buffer is full, samples are
    // dropped while the count still grows, which is why the reader clamps it.
    if (const uint32_t index = sampleCount++; index < kMostSamples) {
        samples[index] = static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_EIP];
    }
}

struct Window {
    std::string lines;
    Tally places;
    uint32_t recompiled = 0;
    uint32_t original = 0;
    uint32_t other = 0;

    void Add(uint32_t eip) {
        uint32_t place = eip;
        if (recompiledGame.library.Holds(eip)) {
            // A sample inside the library that belongs to no known function falls back to the
            // default place, so all such samples share one entry.
            place = RecompiledFunctionAt(eip).value_or(RecompiledPlace{}).function;
            ++recompiled;
        } else if (IsInGameRange(eip)) {
            ++original;
        } else {
            // For example, 0xF7A1B2C3 becomes 0xF7A1B200. The mark takes over the top bit, so the
            // log's list shows x77a1b200, while the file keeps the full address.
            place = (eip & kElsewhereMask) | kElsewhere;
            ++other;
        }
        ++places[place];
        lines +=
            (place & kElsewhere) != 0 ? FormatToString("x%08x\n", eip) : FormatToString("g%08x\n", place);
    }
};

void AppendToFile(uint32_t count, const std::string& lines) {
    const Stream file = PlatformOpenStream("VantralProfile.txt", "a");
    if (!file) {
        return;
    }
    // The map lets a reader put names to the samples outside the game.
    if (static bool mapWritten = false; !std::exchange(mapWritten, true)) {
        const Bytes map = FileReadAll("Z:\\proc\\self\\maps").value_or(Bytes());
        for (const std::string_view line : Split(AsText(map), "\n")) {
            std::fprintf(file.get(), "map %s\n", std::string(line).c_str());
        }
    }
    std::fprintf(file.get(), "window %u\n%s", count, lines.c_str());
}

void LogHottestPlaces(const Tally& places) {
    const auto hottest = MostFrequent(places, kPlacesShown);
    std::string line;
    for (size_t shown = 1; shown <= hottest.size(); ++shown) {
        const auto [place, count] = hottest[shown - 1];
        line +=
            FormatToString(" %s%08x:%u", (place & kElsewhere) != 0 ? "x" : "", place & ~kElsewhere, count);
        if (shown % kPlacesPerLine == 0 || shown == hottest.size()) {
            LogPrintf("recomp profile:%s", std::exchange(line, "").c_str());
        }
    }
}

void WriteRecompProfile() {
    // Setting the count to zero makes the handler start again at the first slot without stopping
    // the timers.
    const uint32_t count = std::min(sampleCount.exchange(0), kMostSamples);
    if (count == 0) {
        return;
    }
    // Copied first, because new samples are already overwriting these.
    const std::vector<uint32_t> taken(samples.begin(), samples.begin() + count);
    Window window;
    for (const uint32_t eip : taken) {
        window.Add(eip);
    }
    AppendToFile(count, window.lines);
    LogPrintf("recomp profile: %u samples: recompiled %u, original %u, other %u", count, window.recompiled,
              window.original, window.other);
    LogHottestPlaces(window.places);
}

}  // namespace

ProfileTimer::~ProfileTimer() {
    if (timer_) {
        timer_delete(*timer_);
    }
}

void ProfileTimer::Start() {
    clockid_t clock = 0;
    if (!profileOn || pthread_getcpuclockid(pthread_self(), &clock) != 0) {
        return;
    }
    sigevent event{};
    // Delivers the signal to this very thread. A signal for the whole process could interrupt
    // another thread and record the wrong eip.
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = SIGPROF;
    event._sigev_un._tid = static_cast<pid_t>(PlatformGetThreadId());
    // The optional is filled before the timer exists, so a failure must empty it again, or the
    // destructor would delete a timer that was never made.
    if (timer_create(clock, &event, &timer_.emplace()) != 0) {
        timer_.reset();
        LogPrintf("recomp profile: no timer");
        return;
    }
    // The first value must not be zero, which would leave the timer disarmed. At 250 microseconds
    // a busy thread fills 20,000 slots in a window, out of 1,048,576.
    const itimerspec schedule = {kSampleInterval, kSampleInterval};
    timer_settime(*timer_, 0, &schedule, nullptr);
}

void RecompProfileStart() {
    samples = std::vector<std::atomic<uint32_t>>(kMostSamples);
    InstallSignalHandler(SIGPROF, OnProfileSignal);
    profileOn = true;
    CurrentRecompContext().profileTimer.Start();
    PlatformStartTimer(kWindowMillis, true, [](uint32_t /*timerId*/) { WriteRecompProfile(); });
    LogPrintf("recomp profile: on (the game's thread, 4000 samples a second of its time)");
}

}  // namespace vantral
