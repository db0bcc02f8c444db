// The desktop's folder and file dialogs. They answer later, perhaps on another thread, so the answer
// comes back as an event.
#pragma once

#include <SDL3/SDL.h>

#include <string>

#include "setup/window/install_thread.h"
#include "setup/window/layout.h"

namespace vantral {

// Its code is the button that opened the dialog, and its first pointer the chosen path, which the
// receiver frees with SDL_free. A cancelled dialog sends nothing.
constexpr uint32_t kPathChosenEvent = kInstallEndedEvent + 1;

void ShowFolderDialog(SDL_Window* window, Widget button, const std::string& startFolder);
void ShowInstallerDialog(SDL_Window* window, Widget button);

}  // namespace vantral
