/*
 * Counts the game's calls into host libraries and logs which ones are used. RouteNativeImport
 * makes a record and a stub for an import, the stub counts in that record, and ReportRoutedImports
 * reads the counts later. The records sit in a deque because stubs depend on their addresses,
 * which a growing vector would change.
 */
#include "core/win32/kernel/routed_imports.h"

#include <atomic>
#include <deque>
#include <string>

#include "core/game/api_table.h"
#include "core/platform/log.h"
#include "core/win32/kernel/call_counter.h"

namespace vantral {
namespace {

struct RoutedImport : CallCounter {
    // Set by the first report that finds the import used, so that later reports during play leave
    // it out.
    std::atomic<bool> reported = false;
};

// Complete before the game runs, so the reports need no lock.
std::deque<RoutedImport> routedImports;

}  // namespace

void* RouteNativeImport(std::string_view dll, std::string_view name, uint16_t ordinal, void* target) {
    if (target == nullptr) {
        return nullptr;
    }
    RoutedImport& routed = routedImports.emplace_back();
    routed.label = std::string(dll) + ':' + ImportName(name, ordinal);
    routed.target = target;
    if (void* stub = MakeCountingStub(routed)) {
        return stub;
    }
    // Without a stub nothing would ever count here. Removing the record also keeps the total in
    // the exit report to imports that really are counted.
    routedImports.pop_back();
    return target;
}

void ReportRoutedImports(bool atExit) {
    std::string list;
    int used = 0;
    for (RoutedImport& routed : routedImports) {
        const uint32_t calls = routed.calls;
        if (calls == 0) {
            continue;
        }
        ++used;
        // Reading and setting in one step keeps two reports at the same time from both naming the
        // import as new.
        const bool reportedBefore = routed.reported.exchange(true);
        if (atExit) {
            list += routed.label + '=' + std::to_string(calls) + ' ';
        } else if (!reportedBefore) {
            list += routed.label + ' ';
        }
    }
    if (atExit) {
        LogPrintf("platform: Windows functions the game used this session (%d of %zu routed): %s", used,
                  routedImports.size(), list.c_str());
    } else if (!list.empty()) {
        LogPrintf("platform: game now also uses %s", list.c_str());
    }
}

}  // namespace vantral
