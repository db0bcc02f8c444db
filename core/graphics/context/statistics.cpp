/*
 * Turns the timing of presents and the renderer's counters into a frame rate and log lines.
 * NotePresent adds each present to the running period, has LogDelays compare it with the one
 * before, and only then moves lastPresent_ forward; once ten seconds have passed it logs a summary
 * and starts a new period. FrameRateMeter shares none of that state and runs on the millisecond
 * times passed to it.
 */
#include "core/graphics/context/statistics.h"

#include "core/graphics/rect.h"
#include "core/win32/kernel/routed_imports.h"
#include "core/win32/registry/registry.h"

namespace vantral {
namespace {

constexpr uint32_t kFrameRateMillis = 500;
constexpr double kPeriodMillis = 10'000;

constexpr double kLongGapMillis = 250;
constexpr double kSlowPresentMillis = 100;

// Takes microseconds. The subtraction is unsigned, so a from later than to would give an enormous
// gap instead of a negative one.
double MillisBetween(uint64_t from, uint64_t to) { return static_cast<double>(to - from) / 1000; }

long Thousands(uint64_t count) { return static_cast<long>(count / 1000); }

}  // namespace

int FrameRateMeter::CountFrame(uint32_t nowMillis) {
    startMillis_ = startMillis_.value_or(nowMillis);
    ++frames_;
    // Unsigned arithmetic keeps this right when the 32-bit clock wraps: from 0xFFFFFF00 to
    // 0x00000100 is 512 ms.
    const uint32_t elapsed = nowMillis - *startMillis_;
    if (elapsed >= kFrameRateMillis) {
        // 30 frames in 500 ms give 60. The test above also rules out a division by zero.
        fps_ = RoundToInt(frames_ * 1000.0 / elapsed);
        frames_ = 0;
        startMillis_ = nowMillis;
    }
    return fps_;
}

void PresentLog::LogDelays(uint64_t began, uint64_t ended, const GpuCounters& work) {
    // The first present has no predecessor and so gets a gap of 0.
    const double gap = MillisBetween(lastPresent_.value_or(ended), ended);
    if (gap > kLongGapMillis && timingLines_.Take()) {
        LogPrintf("timing: no new picture for %.0f ms", gap);
    }
    const double duration = MillisBetween(began, ended);
    if (duration > kSlowPresentMillis && slowLines_.Take()) {
        LogPrintf(
            "slow present: %.0f ms (result 0x00000000); since last present: %d 3D draws, %d blits, %d fills, "
            "%d clears, %d uploads (%ld kpixels), %d new textures (%ld kpixels)",
            duration, work.draws3D, work.blits, work.fills, work.clears, period_.uploads,
            Thousands(work.uploadedPixels), work.newTextures, Thousands(work.newTexturePixels));
    }
}

void PresentLog::NotePresent(uint64_t began, uint64_t ended, const GpuCounters& work) {
    if (!lastPresent_) {
        period_.start = ended;
    }
    ++period_.presents;
    period_.readbacks += work.readbacks;
    period_.uploads += work.uploads;
    // Must come before lastPresent_ changes, or the gap would come out as 0.
    LogDelays(began, ended, work);
    lastPresent_ = ended;

    const double elapsed = MillisBetween(period_.start, ended);
    if (elapsed >= kPeriodMillis) {
        // 600 presents in 10,000 ms print as 60.0 fps. Each exchange reads a registry counter and
        // zeroes it in one step, so that accesses counted meanwhile fall into the next period.
        LogPrintf("stats: %.1f fps, %d readbacks, %d uploads, %u/%u settings reads/writes in the last %.0f s",
                  period_.presents * 1000 / elapsed, period_.readbacks, period_.uploads,
                  registryReadCount.exchange(0), registryWriteCount.exchange(0), elapsed / 1000);
        ReportRoutedImports(false);
        period_ = {.start = ended};
    }
}

}  // namespace vantral
