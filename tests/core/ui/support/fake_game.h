// Just enough of the game, in the test's own memory, for the hooks to be installed and actions to be pressed.
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "common/game_profile.h"
#include "core/ui/keys/key_table.h"
#include "core/ui/screens/game_ui.h"
#include "tests/support/game_folder.h"

namespace vantral {

// Starts on the mission screen, with the default settings and the MODERN keys. Each test has its own process.
class FakeGameTest : public GameFolderTest {
public:
    // A game that loads its key map from its own options never builds one.
    enum class KeySource { kBuilt, kLoaded };
    explicit FakeGameTest(KeySource keys = KeySource::kBuilt);

    // As a real key does.
    void GameKey(uint8_t code, bool down);

    // What the game has seen since the last call: "+Fire -Fire".
    std::string TakeActions();

    void BuildKeyMap();

    GameProfile profile = rainbowSixProfile;
    GameUiObject screen{.uiClass = profile.missionScreenClass, .visible = 1};
    GameInput input{.topScreen = &screen};
    GameKeyMap keyMap{};
    std::string actions;
    int remapHandlerCalls = 0;

private:
    const void* root_[4] = {nullptr, nullptr, nullptr, &input};
    const void* rootRef_ = root_;
};

}  // namespace vantral
