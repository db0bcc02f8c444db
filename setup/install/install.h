// One install, from the player's request to a complete installation folder.
#pragma once

#include <string>

#include "setup/install/hooks.h"
#include "setup/install/request.h"

namespace vantral {

// True when the installation is complete. After a failure, which has been logged, whatever was
// already written stays. The source is only ever read.
bool RunInstall(const InstallRequest& request, const std::string& payloadFolder, SetupHooks& hooks);

}  // namespace vantral
