// The process: how it starts and ends, and what the game may ask about it. Paths are in Windows form.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace vantral {

constexpr const char* kProgramVersion = "1.0";

// Prepares the address space, the Windows folder and the signals, runs `runner` on the game thread with
// the program's arguments, and ends the process with its result.
[[noreturn]] void PlatformMain(int argc, char** argv, int (*runner)(const char* arguments));

// The step of PlatformMain that the answers below rest on. It also makes the Windows folder.
void ProcessDescribe(const std::string& hostExePath, std::span<const char* const> arguments);

// Flushes the streams and ends the process at once. No destructor runs and no thread is stopped.
[[noreturn]] void ProcessExit(int code);

std::string PlatformGetCommandLine();
std::string PlatformGetExePath();

// The program's folder, ending in a backslash. It holds the game's files, the settings and the log.
std::string GameFolder();

// The emulated Windows folders. Only the temporary one ends in a backslash.
std::string PlatformGetWindowsDirectory();
std::string PlatformGetSystemDirectory();
std::string PlatformGetTempPath();

// Each "name=value" with its terminator, then one more terminator.
std::string PlatformGetEnvironmentStrings();

// A null value removes the variable.
bool PlatformSetEnvironmentVariable(const char* name, const char* value);

// Always fails: the game's helper programs are Windows programs.
bool PlatformCreateProcess(const char* applicationName, const char* commandLine);

// Confines the calling thread, and those that it starts later, to one processor.
void PlatformUseOneCpu();

// Gives the previous mode. Nothing depends on it.
uint32_t PlatformSetErrorMode(uint32_t mode);

}  // namespace vantral
