// How an install reports. It never touches the window or standard output itself, so the same steps
// serve both.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

namespace vantral {

enum class LogKind { kInfo, kError, kHeading };

struct LogLine {
    std::string text;
    LogKind kind = LogKind::kInfo;
};

class SetupHooks {
public:
    virtual ~SetupHooks() = default;

    virtual void AppendLog(LogLine line) = 0;
    // Each step counts for itself, from zero.
    virtual void ReportProgress(size_t done, size_t total) = 0;

    void Info(std::string text) { AppendLog({std::move(text), LogKind::kInfo}); }
    void Error(std::string text) { AppendLog({std::move(text), LogKind::kError}); }

    // A step that fails says why itself, and its caller only stops: `return hooks.Fail(...)`.
    bool Fail(std::string text) {
        Error(std::move(text));
        return false;
    }
};

}  // namespace vantral
