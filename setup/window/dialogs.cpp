#include "setup/window/dialogs.h"

#include <iterator>

namespace vantral {
namespace {

constexpr SDL_DialogFileFilter installerFilters[] = {{"GOG installer (setup_*.exe)", "exe"},
                                                     {"All files", "*"}};

void DialogResultCallback(void* button, const char* const* paths, int /*filter*/) {
    // Where SDL uses zenity, a cancelled dialog answers with one empty path.
    if (paths == nullptr || paths[0] == nullptr || *paths[0] == '\0') {
        return;
    }
    SDL_Event event{};
    event.type = kPathChosenEvent;
    event.user.code = static_cast<int>(static_cast<const WidgetInfo*>(button)->widget);
    event.user.data1 = SDL_strdup(paths[0]);
    SDL_PushEvent(&event);
}

// The table outlives any dialog, and the callback only reads it.
void* AsUserData(Widget button) { return const_cast<WidgetInfo*>(&InfoOf(button)); }

}  // namespace

void ShowFolderDialog(SDL_Window* window, Widget button, const std::string& startFolder) {
    SDL_ShowOpenFolderDialog(DialogResultCallback, AsUserData(button), window,
                             startFolder.empty() ? nullptr : startFolder.c_str(), false);
}

void ShowInstallerDialog(SDL_Window* window, Widget button) {
    SDL_ShowOpenFileDialog(DialogResultCallback, AsUserData(button), window, installerFilters,
                           std::size(installerFilters), nullptr, false);
}

}  // namespace vantral
