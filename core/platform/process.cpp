/*
 * Starts the process, runs the game on a thread of its own and ends with that thread's exit code.
 * PlatformMain reserves the game's address range, has ProcessDescribe fill in the executable's
 * path, the arguments and the folder that plays the Windows directory, and only then starts the
 * game thread. Most of the other functions answer from those strings, which is why they need no
 * lock. Text meant for the game is converted to Windows-1252, while windowsDir stays a host path.
 */
#include "core/platform/process.h"

#include <SDL3/SDL_hints.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "common/text.h"
#include "core/platform/address_space.h"
#include "core/platform/code_page.h"
#include "core/platform/errors.h"
#include "core/platform/host_folder.h"
#include "core/platform/log.h"
#include "core/platform/path.h"
#include "core/platform/signals.h"
#include "core/platform/thread.h"

namespace vantral {
namespace {

constexpr size_t kGameStackSize = 0x800000;

// Written before a second thread exists, and only read afterwards.
std::string exePath;
std::string commandLine;
std::string gameArguments;
std::string windowsDir;  // A host path.

std::atomic<uint32_t> errorMode = 0;

// The log is not open yet.
[[noreturn]] void FailToStart(const char* reason) {
    std::fprintf(stderr, "Vantral: %s\n", reason);
    _exit(1);
}

std::string HostExePath() {
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
    // readlink writes no closing zero, so the length has to be passed on.
    return length > 0 ? std::string(buffer, length) : "";
}

std::string JoinArguments(std::span<const char* const> arguments) {
    std::string joined;
    const char* separator = "";
    for (const char* argument : arguments) {
        const std::string text = Utf8ToCp1252(argument);
        joined += separator + (Contains(text, " ") ? '"' + text + '"' : text);
        separator = " ";
    }
    return joined;
}

bool MakeWindowsFolder(const std::string& folder) {
    for (const char* below : {"", "/system32", "/TEMP"}) {
        // Parents come first. The results are ignored because the folders may exist from an
        // earlier run; the check on the deepest one decides.
        mkdir((folder + below).c_str(), 0755);
    }
    return IsHostFolder(folder + "/TEMP");
}

// Anybody can take a name in the shared temporary folder first, or put a link there.
std::optional<std::string> OwnTemporaryFolder() {
    const char* const variable = std::getenv("TMPDIR");
    std::string folder =
        std::string(variable != nullptr && *variable != 0 ? variable : "/tmp") + "/vantral-windows";
    mkdir(folder.c_str(), 0755);
    struct stat status {};
    // lstat looks at a link itself, so a link to a folder fails the S_ISDIR test.
    if (lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == geteuid()) {
        return folder;
    }
    folder += "-XXXXXX";
    // mkdtemp writes the name it chose over the X's, inside the string that is returned.
    return mkdtemp(folder.data()) != nullptr ? std::optional(folder) : std::nullopt;
}

std::string ChooseWindowsFolder(const std::string& hostExePath) {
    std::string folder = hostExePath.substr(0, hostExePath.rfind('/') + 1) + "windows";
    if (!MakeWindowsFolder(folder)) {
        // If the temporary folder fails too, the name beside the executable stays and the start
        // goes on.
        folder = OwnTemporaryFolder().value_or(folder);
        MakeWindowsFolder(folder);
    }
    return folder;
}

void KeepShaderCachesInWindowsFolder() {
    const std::string cache = windowsDir + "/cache";
    mkdir(cache.c_str(), 0755);
    // A value that the user has already set is kept.
    setenv("MESA_SHADER_CACHE_DIR", (cache + "/mesa").c_str(), /*replace=*/0);
    setenv("__GL_SHADER_DISK_CACHE_PATH", cache.c_str(), /*replace=*/0);
}

}  // namespace

void PlatformMain(int argc, char** argv, int (*runner)(const char* arguments)) {
    // Comes first, before later steps can map anything into the range.
    if (!ReserveGameRange()) {
        FailToStart("the game's address range (0x400000) is not free");
    }
    ReserveUpperAddressSpace();
    // Skips the program's name, and copes with an argc of 0.
    ProcessDescribe(HostExePath(), {argv + std::min(argc, 1), argv + argc});
    KeepShaderCachesInWindowsFolder();
    SignalsInstall();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "x11,wayland");

    // The stack size can be chosen for a new thread, 8 MB here; the main thread then only waits
    // for it.
    const auto gameThread = ThreadStart([runner] { return runner(gameArguments.c_str()); }, kGameStackSize);
    if (!gameThread) {
        FailToStart("could not start");
    }
    PlatformWaitThread(gameThread, kInfinite);
    ProcessExit(static_cast<int>(gameThread->exitCode));
}

void ProcessDescribe(const std::string& hostExePath, std::span<const char* const> arguments) {
    exePath = PathFromHost(hostExePath);
    gameArguments = JoinArguments(arguments);
    commandLine = '"' + exePath + '"' + (gameArguments.empty() ? "" : " " + gameArguments);
    windowsDir = ChooseWindowsFolder(hostExePath);
    // The Windows forms above may hold question marks for characters outside the code page.
    // Remembering the host spellings lets PathToHost lead them back to the real folders, which
    // opening the log in GameFolder relies on.
    PathRememberSpelling(hostExePath);
    PathRememberSpelling(windowsDir);
}

void ProcessExit(int code) {
    // _exit writes out no buffered streams. It also skips static destructors, so threads that
    // still run keep their globals.
    std::fflush(nullptr);
    _exit(code);
}

std::string PlatformGetCommandLine() { return commandLine; }

std::string PlatformGetExePath() { return exePath; }

std::string GameFolder() { return std::string(FolderOf(exePath)); }

std::string PlatformGetWindowsDirectory() { return PathFromHost(windowsDir); }

std::string PlatformGetSystemDirectory() { return PlatformGetWindowsDirectory() + "\\system32"; }

std::string PlatformGetTempPath() { return PlatformGetWindowsDirectory() + "\\TEMP\\"; }

std::string PlatformGetEnvironmentStrings() {
    std::string block;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        // Each entry ends in a zero and one more closes the block: "A=1\0B=2\0\0".
        block += Utf8ToCp1252(*entry) + '\0';
    }
    return block + '\0';
}

bool PlatformSetEnvironmentVariable(const char* name, const char* value) {
    // A null name becomes an empty one, which both setenv and unsetenv refuse.
    const std::string hostName = Cp1252ToUtf8(name != nullptr ? name : "");
    if (value == nullptr) {
        return unsetenv(hostName.c_str()) == 0;
    }
    return setenv(hostName.c_str(), Cp1252ToUtf8(value).c_str(), /*replace=*/1) == 0;
}

bool PlatformCreateProcess(const char* applicationName, const char* commandLine) {
    const char* const program = commandLine != nullptr ? commandLine : applicationName;
    LogPrintf("platform: the game asked to start %s: not on Linux", program != nullptr ? program : "(null)");
    return FailWith(kErrorFileNotFound);
}

void PlatformUseOneCpu() {
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) {
        return;
    }
    // Clears from the highest number down until one is left, so the lowest allowed processor
    // stays: {2, 5} becomes {2}. Clearing one that is not in the set does nothing.
    for (int cpu = CPU_SETSIZE - 1; CPU_COUNT(&allowed) > 1; --cpu) {
        CPU_CLR(cpu, &allowed);
    }
    sched_setaffinity(0, sizeof allowed, &allowed);
}

// The mode is kept just so that the next call can return it.
uint32_t PlatformSetErrorMode(uint32_t mode) { return errorMode.exchange(mode); }

}  // namespace vantral
