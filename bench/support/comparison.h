// A benchmark here is a ratio: our code against a yardstick, timed in turns within one run, so that the
// figure means something on a noisy or emulated machine. Each program defines RunComparisons.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string_view>

namespace vantral {

void RunComparisons();

using Workload = std::function<void(benchmark::State&)>;

// Times both Google Benchmark loops and prints their row. `target` is the highest acceptable ratio.
void Compare(std::string_view name, double target, const Workload& ours, const Workload& yardstick);

// Prints the row of two times, in seconds, that were taken in some other way.
void ReportTimes(std::string_view name, double target, double ours, double yardstick);

// Prints the row of a figure that has a limit but no yardstick, such as the growth of memory.
void ReportFigure(std::string_view name, double limit, double value, std::string_view unit);

}  // namespace vantral
