// Programs that a test starts.
#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/descriptor.h"

namespace vantral {

// Changes to the test's own environment. No value removes the variable.
using Environment = std::map<std::string, std::optional<std::string>>;

// Runs in a process group of its own, which ends with this object or with the thread that made it.
class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& command, const Environment& environment = {});
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    [[nodiscard]] pid_t Id() const { return id_; }
    bool Running();

    // The exit code, or 128 plus the signal that ended it. One that never ends fails the test.
    int Wait();

    // Standard output and standard error so far.
    [[nodiscard]] std::string Output() const;

private:
    Descriptor output_;
    pid_t id_;
    std::optional<int> exitCode_;
};

struct FinishedProcess {
    int exitCode;
    std::string output;
};
FinishedProcess RunProcess(const std::vector<std::string>& command, const Environment& environment = {});

}  // namespace vantral
