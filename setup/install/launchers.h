// The icon and the desktop-entry files that start the games from a file manager or a desktop.
#pragma once

#include <string>

namespace vantral {

// Returns the line for the log, which is empty when nothing was made.
std::string MakeLaunchers(const std::string& destination, bool withEagleWatch);

}  // namespace vantral
