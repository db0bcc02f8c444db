/*
 * Runs a program in a process group of its own and gathers its output in a file in memory. The
 * constructor forks, and the child goes on in Become, which does not return. In the parent,
 * Running collects the exit status once and keeps it, and Wait and the destructor poll through it.
 * RunProcess joins these steps for programs that simply run to their end.
 */
#include "tests/support/child_process.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "tests/support/scratch_folder.h"
#include "tests/support/wait_until.h"

namespace vantral {
namespace {

constexpr int kCouldNotStart = 127;
constexpr int kSignalBase = 128;

[[noreturn]] void Become(std::vector<std::string> command, const Environment& environment, int output) {
    // Parent and child both do this, so the group exists whichever of them runs first.
    setpgid(0, 0);
    // The kernel sends this signal when the thread that forked ends, and the setting lasts through
    // exec.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The copies made by dup2 stay open through exec, though the file itself is marked to close.
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
    for (const auto& [name, value] : environment) {
        value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }
    std::vector<char*> arguments;
    for (std::string& argument : command) {
        arguments.push_back(argument.data());
    }
    arguments.push_back(nullptr);
    execvp(arguments[0], arguments.data());
    std::perror(arguments[0]);
    // Unlike exit, this runs no exit handlers and flushes no buffers that were copied from the
    // test.
    _exit(kCouldNotStart);
}

}  // namespace

// The output file must exist before the fork for the child to inherit it, so output_ stays
// declared ahead of id_.
ChildProcess::ChildProcess(const std::vector<std::string>& command, const Environment& environment)
    : output_(memfd_create("output", MFD_CLOEXEC)), id_(fork()) {
    if (id_ < 0) {
        throw std::system_error(errno, std::generic_category(), command.front());
    }
    if (id_ == 0) {
        Become(command, environment, output_.Number());
    }
    setpgid(id_, id_);
}

ChildProcess::~ChildProcess() {
    if (!Running()) {
        return;
    }
    // The negative id reaches the whole group. What ignores SIGTERM for five seconds is killed,
    // and waitpid then collects it.
    kill(-id_, SIGTERM);
    if (!WaitUntil([this] { return !Running(); }, std::chrono::seconds(5))) {
        kill(-id_, SIGKILL);
        waitpid(id_, nullptr, 0);
    }
}

bool ChildProcess::Running() {
    int status = 0;
    // Once the status is collected the id may be used again, so it is not waited for a second
    // time. An end by signal 9 gives 137.
    if (!exitCode_ && waitpid(id_, &status, WNOHANG) == id_) {
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : kSignalBase + WTERMSIG(status);
    }
    return !exitCode_;
}

int ChildProcess::Wait() {
    EXPECT_TRUE(WaitUntil([this] { return !Running(); }, std::chrono::minutes(9)))
        << "The program did not end. Its output:\n"
        << Output();
    return exitCode_.value_or(-1);
}

std::string ChildProcess::Output() const {
    // Opening it by this path starts at offset 0 and leaves the child's own write position alone.
    return Slurp("/proc/self/fd/" + std::to_string(output_.Number()));
}

FinishedProcess RunProcess(const std::vector<std::string>& command, const Environment& environment) {
    ChildProcess process(command, environment);
    const int exitCode = process.Wait();
    return {exitCode, process.Output()};
}

}  // namespace vantral
