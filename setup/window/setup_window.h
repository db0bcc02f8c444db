// The setup's window: its start, its event loop, and what the mouse and the keys do to the form.
#pragma once

#include <string>

#include "setup/install/request.h"

namespace vantral {

// Runs until the player closes the window. False when there can be no window, with the reason on
// standard error.
bool RunSetupWindow(const InstallRequest& arguments, const std::string& payloadFolder);

}  // namespace vantral
