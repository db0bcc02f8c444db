/*
 * Runs the compiler with its standard output and error joined in one pipe, and turns its exit
 * status and text into a CompilerRun. The parent prepares the strings before the fork, and the
 * child only redirects, changes folder, lowers its priority and executes. The parent then reads
 * the pipe to its end before it waits for the child.
 */
#include "setup/install/tinycc.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <tuple>

#include "common/descriptor.h"
#include "setup/files/files.h"
#include "setup/files/paths.h"

namespace vantral {
namespace {

constexpr const char* kCompiler = "tcc/tcc";
constexpr const char* kNotStarted = "it could not be started";
constexpr int kExitNoWorkFolder = 126;
constexpr int kExitNotStarted = 127;
constexpr int kLowerPriority = 5;
constexpr size_t kMaxOutput = 64 << 10;

// The setup has other threads, so between fork and exec only system calls are safe.
[[noreturn]] void BecomeCompiler(char* const* argv, const char* workFolder, int output) {
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
    if (chdir(workFolder) != 0) {
        _exit(kExitNoWorkFolder);
    }
    std::ignore = nice(kLowerPriority);
    execv(argv[0], argv);
    _exit(kExitNotStarted);
}

// Reads to the end even when it keeps no more, so that the child never waits on a full pipe.
std::string ReadOutput(const Descriptor& pipe) {
    std::string output;
    std::array<uint8_t, 4096> block{};
    for (size_t count = block.size(); count == block.size();) {
        pipe.Read(block, count);
        // Blocks before the last one are full, so the kept text stops at 16 blocks of 4096 bytes,
        // which is just the limit of 65536.
        if (output.size() < kMaxOutput) {
            output += AsText(std::span(block).first(count));
        }
    }
    return output;
}

}  // namespace

bool CopyTccRuntime(const std::string& payloadFolder, const std::string& folder) {
    return !payloadFolder.empty() && PathIsFile(payloadFolder + kCompiler) &&
           CopyFileKeepTime(payloadFolder + "tcc/libtcc1.a", folder + "libtcc1.a");
}

CompilerRun RunTinyCC(const std::string& payloadFolder, const std::string& workFolder,
                      std::vector<std::string> arguments) {
    // argv points into these strings, so they must stay alive and unchanged until after the fork.
    std::string program = ResolveGamePath(payloadFolder + kCompiler);
    const std::string hostFolder = ResolveGamePath(workFolder);
    std::vector<char*> argv = {program.data()};
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    std::array<int, 2> ends{};
    // The compiler keeps only the copies made by dup2, which do not carry the close-on-exec flag.
    if (pipe2(ends.data(), O_CLOEXEC) != 0) {
        return {false, "no pipe"};
    }
    Descriptor readEnd(ends[0]);
    Descriptor writeEnd(ends[1]);
    const pid_t child = fork();
    if (child < 0) {
        return {false, kNotStarted};
    }
    if (child == 0) {
        BecomeCompiler(argv.data(), hostFolder.c_str(), writeEnd.Number());
    }
    // While the parent held a write end of its own, the pipe would never come to its end and
    // ReadOutput would hang.
    writeEnd = {};
    const std::string output = ReadOutput(readEnd);
    readEnd = {};

    int status = 0;
    if (TEMP_FAILURE_RETRY(waitpid(child, &status, 0)) != child || !WIFEXITED(status)) {
        return {false, output};
    }
    // A compiler could exit with 127 by itself, so only a silent 127 is taken for a failed exec.
    if (WEXITSTATUS(status) == kExitNotStarted && output.empty()) {
        return {false, kNotStarted};
    }
    return {WEXITSTATUS(status) == 0, output};
}

}  // namespace vantral
