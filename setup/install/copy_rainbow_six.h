// Copies what the core program needs of the Rainbow Six folder. Folders end with their slash.
#pragma once

#include <string>

#include "setup/install/hooks.h"
#include "setup/install/request.h"

namespace vantral {

// The game's own files, and the campaigns and plans that the request asks for.
bool CopyDataFolder(const std::string& source, const std::string& destination, const InstallRequest& request,
                    SetupHooks& hooks);

// The game runs without either of these, so their failures are only logged.
void CopyMusic(const std::string& source, const std::string& destination, SetupHooks& hooks);
void CopyVoiceCodec(const std::string& source, const std::string& destination, SetupHooks& hooks);

}  // namespace vantral
