// Copies Eagle Watch's files, campaigns and plans into the installation's folder mpack.
#pragma once

#include <string>

#include "setup/install/game_folder.h"
#include "setup/install/hooks.h"
#include "setup/install/request.h"

namespace vantral {

struct EagleWatchSource {
    std::string exe;
    std::string dataFolder;
    const Language* language = kEnglish;
    bool inGameFolder = false;  // its files are mixed with Rainbow Six's
};

bool CopyEagleWatch(const EagleWatchSource& source, const std::string& destination,
                    const InstallRequest& request, SetupHooks& hooks);

}  // namespace vantral
