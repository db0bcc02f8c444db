// Runs the payload's TinyCC as a child process.
#pragma once

#include <string>
#include <vector>

namespace vantral {

// Puts libtcc1.a into the folder. False when the payload has no TinyCC.
bool CopyTccRuntime(const std::string& payloadFolder, const std::string& folder);

struct CompilerRun {
    bool succeeded = false;
    std::string output;  // the start of what the compiler printed, or why it did not run
};

CompilerRun RunTinyCC(const std::string& payloadFolder, const std::string& workFolder,
                      std::vector<std::string> arguments);

}  // namespace vantral
