/*
 * Runs each benchmark program: main starts Google Benchmark and calls the program's
 * RunComparisons, whose results come back here to be printed as rows. Compare times both workloads
 * through the library and passes the best times to ReportTimes, while figures without a yardstick
 * go to ReportFigure. A missed target is marked in its row and does not change the exit status.
 */
#include "bench/support/comparison.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "common/text.h"

namespace vantral {
namespace {

constexpr int kRounds = 5;
// Five rounds of two sides take at least a second for each comparison.
constexpr double kSecondsPerRound = 0.1;

// Replaces the library's own output: it prints nothing and keeps the time of the run for
// SecondsPerIteration.
class TimeTaker : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context& /*context*/) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        // The accumulated time covers all iterations: 0.12 s over 60,000 of them is 2 us each.
        seconds = runs.front().real_accumulated_time / static_cast<double>(runs.front().iterations);
    }

    double seconds = 0;
};

double SecondsPerIteration(const Workload& workload) {
    // The library runs everything that is registered, so the previous workload has to go first.
    benchmark::ClearRegisteredBenchmarks();
    // Wall-clock time, because many workloads wait for other threads, whose work the calling
    // thread's processor time would leave out.
    benchmark::RegisterBenchmark("workload", workload)->UseRealTime()->MinTime(kSecondsPerRound);
    TimeTaker taker;
    benchmark::RunSpecifiedBenchmarks(&taker);
    return taker.seconds;
}

// Multiplies by 1,000 until the value reaches 1: 0.0025 becomes 2.5 and prints as 2.5 ms. Anything
// below a microsecond falls through to nanoseconds.
std::string FormatTime(double seconds) {
    for (const char* unit : {"s", "ms", "us"}) {
        if (seconds >= 1) {
            return FormatToString("%.1f %s", seconds, unit);
        }
        seconds *= 1000;
    }
    return FormatToString("%.1f ns", seconds);
}

void PrintRow(std::string_view name, const std::string& ours, const std::string& yardstick,
              const std::string& ratio, const std::string& target, bool met) {
    std::printf("%-56s %10s %10s %7s %9s%s\n", std::string(name).c_str(), ours.c_str(), yardstick.c_str(),
                ratio.c_str(), target.c_str(), met ? "" : "  missed");
    // Shows each row as soon as it is known, even when the output goes to a pipe or a file.
    std::fflush(stdout);
}

}  // namespace

void Compare(std::string_view name, double target, const Workload& ours, const Workload& yardstick) {
    // Noise only ever adds time, so each side's best round counts.
    double bestOurs = std::numeric_limits<double>::infinity();
    double bestYardstick = bestOurs;
    // Taking turns lets a slow spell of the machine fall on both sides.
    for (int round = 0; round < kRounds; ++round) {
        bestOurs = std::min(bestOurs, SecondsPerIteration(ours));
        bestYardstick = std::min(bestYardstick, SecondsPerIteration(yardstick));
    }
    ReportTimes(name, target, bestOurs, bestYardstick);
}

void ReportTimes(std::string_view name, double target, double ours, double yardstick) {
    const double ratio = ours / yardstick;
    // A ratio exactly on the target still meets it.
    PrintRow(name, FormatTime(ours), FormatTime(yardstick), FormatToString("%.2fx", ratio),
             FormatToString("%gx", target), ratio <= target);
}

void ReportFigure(std::string_view name, double limit, double value, std::string_view unit) {
    const std::string suffix = unit.empty() ? "" : " " + std::string(unit);
    PrintRow(name, FormatToString("%.4g", value) + suffix, "-", "-", FormatToString("%g", limit) + suffix,
             value <= limit);
}

}  // namespace vantral

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    vantral::RunComparisons();
}
