// Unpacks the game's files from its GOG installer, an Inno Setup program, without running it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace vantral {

bool IsInnoInstaller(const std::string& path);

// Called after each file.
using UnpackProgress = std::function<void(size_t done, size_t total)>;

// Writes only what an installation needs, and only below the folder. After a failure, for which
// `reason` is set, the files already written stay.
bool UnpackInnoInstaller(const std::string& path, const std::string& outputFolder,
                         const UnpackProgress& progress, std::string& reason);

}  // namespace vantral
