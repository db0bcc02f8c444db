// How much slower recompiled code runs than the same bytes run directly. The guest does the timing.
#include <sstream>

#include "bench/support/comparison.h"
#include "tests/system/harness/installation.h"

namespace vantral {

void RunComparisons() {
    const Installation game("workloads");
    // The guest has to finish before its report can be read.
    game.Run({.arguments = {"time"}});

    std::map<std::string, double> recompiled;
    std::map<std::string, double> direct;
    std::istringstream report(game.Report());
    // Each entry is a name and two times, first recompiled and then direct. The operands of >> are
    // evaluated from left to right, so the name is already read when it serves as the key.
    for (std::string name; report >> name >> recompiled[name] >> direct[name];) {
        // The report is in nanoseconds and ReportTimes takes seconds: 2,500,000 becomes 0.0025.
        recompiled[name] *= 1e-9;
        direct[name] *= 1e-9;
    }
    const auto compare = [&](std::string_view title, double target, const std::string& name) {
        // The at calls throw if the report lacks a workload, where operator[] would quietly supply
        // a zero.
        ReportTimes(title, target, recompiled.at(name), direct.at(name));
    };
    compare("recompiled integer code / run directly", 6, "integers");
    compare("recompiled x87 code / run directly", 6, "physics");
    compare("recompiled calls / run directly", 6, "calls");
    // Both times are of recompiled code, so this ratio shows what the indirect call itself adds.
    ReportTimes("indirect call through the runtime / plain call", 4, recompiled.at("indirect-calls"),
                recompiled.at("plain-calls"));
    compare("movs4 / REP MOVSD", 1.5, "copies");
    compare("stos4 / REP STOSD", 1.5, "fills");
}

}  // namespace vantral
