// The payload: the files that are shipped beside the setup and go into every installation.
#pragma once

#include <string>
#include <string_view>

#include "common/byte_reader.h"
#include "setup/install/hooks.h"

namespace vantral {

constexpr std::string_view kCoreMissingText = "This setup program is damaged (Vantral is missing from it).";

// The folder that holds the core program, with its slash; empty when there is none.
std::string FindPayloadFolder(const std::string& exeFolder);

// Writes the core program with the game data after it.
bool WriteCoreProgram(const std::string& payloadFolder, const std::string& destination, ByteSpan gameData,
                      SetupHooks& hooks);

bool WriteFfmpegLibraries(const std::string& payloadFolder, const std::string& destination,
                          SetupHooks& hooks);

}  // namespace vantral
