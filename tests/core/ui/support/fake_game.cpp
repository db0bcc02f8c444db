/*
 * Plays the part of the game for the hooks. The constructor points a profile at fake functions and
 * data, installs the hooks on them and fills the key map. After that a key goes from GameKey
 * through Dispatch to the key hooks, and the resulting action is added to the fixture's text.
 */
#include "tests/core/ui/support/fake_game.h"

#include <utility>

#include "core/game/current_game.h"
#include "core/ui/keys/game_keys.h"
#include "core/ui/keys/key_presets.h"
#include "core/ui/pad/controller_frame.h"

// The prologues that the hooks expect, each undone again and followed by a jump to the function's body.
// The two key functions are replaced outright and need no body.
asm(R"(
    .pushsection .text
FakeBuildKeyMap:
    .byte 0x8B, 0xD1, 0x57, 0xB9, 0x00, 0x01, 0x00, 0x00
    pop %edi
    mov %edx, %ecx
    jmp FakeBuildKeyMapBody
FakeKeyDown:
    .byte 0x8B, 0x44, 0x24, 0x04, 0x56, 0x25, 0xFF, 0x00
FakeKeyUp:
    .byte 0x8B, 0x44, 0x24, 0x04, 0x25, 0xFF, 0x00, 0x00
FakeRemapHandler:
    .byte 0x83, 0xEC, 0x08, 0x53, 0x55
    add $16, %esp
    jmp FakeRemapHandlerBody
    .popsection
)");

namespace vantral {
namespace {

// The fake functions are called without the fixture and find it here, so one fixture can be in use
// at a time.
FakeGameTest* game = nullptr;

void GAME_METHOD Dispatch(GameInput* input, uint32_t event, uint32_t, uint32_t) {
    // GameKey sends 2 for down and 3 for up.
    const bool down = event == 2;
    const Action action = (down ? GameKeyDownHook : GameKeyUpHook)(&game->keyMap, input->keyCode);
    if (action != Action::kNone) {
        game->actions +=
            (game->actions.empty() ? "" : " ") + std::string(down ? "+" : "-") + ActionName(action);
    }
}

}  // namespace

extern "C" {

void GAME_METHOD FakeBuildKeyMap(GameKeyMap* keyMap);
// These three are used only for their addresses, so their real parameters are left out.
void FakeKeyDown();
void FakeKeyUp();
void FakeRemapHandler();

void GAME_METHOD FakeBuildKeyMapBody(GameKeyMap* keyMap) {
    // Starts from an empty map, so a rebuild drops whatever was assigned before.
    keyMap->actions = {};
    keyMap->actions['1'] = Action::kPrimaryWeapon;
    keyMap->actions['3'] = Action::kInventoryItem1;
    keyMap->actions['J'] = Action::kGoCodeAlpha;
    keyMap->actions[148] = Action::kMapFullscreen;
    keyMap->actions[154] = Action::kMoveForward;
    keyMap->actions[188] = Action::kFire;
}

void GAME_METHOD FakeRemapHandlerBody(void*, uint32_t, int32_t, int32_t) {
    ++game->remapHandlerCalls;
    // Rebuilds through the hooked entry, so the preset hook runs here too.
    game->BuildKeyMap();
}

}  // extern "C"

FakeGameTest::FakeGameTest(KeySource keys) {
    game = this;
    // The reference leads to root_, whose last entry is the input, which in turn knows the top
    // screen.
    profile.screenRootRef = AddressOf(&rootRef_);
    profile.inputDispatchFn = AddressOf(Dispatch);
    profile.buildKeyMapFn = AddressOf(FakeBuildKeyMap);
    profile.keyDownFn = AddressOf(FakeKeyDown);
    profile.keyUpFn = AddressOf(FakeKeyUp);
    profile.remapControlsFn = AddressOf(FakeRemapHandler);
    // The hooks take their addresses from this profile, so it must be complete and current before
    // they are installed.
    currentGameProfile = &profile;
    InstallKeyPresetHook();
    InstallControllerHooks();
    if (keys == KeySource::kBuilt) {
        BuildKeyMap();
    } else {
        // Calling the body directly goes round the hook, which leaves the game's own keys in the
        // map.
        FakeBuildKeyMapBody(&keyMap);
    }
}

void FakeGameTest::GameKey(uint8_t code, bool down) {
    input.keyCode = code;
    Dispatch(&input, down ? 2 : 3, 0, 0);
}

std::string FakeGameTest::TakeActions() { return std::exchange(actions, {}); }

void FakeGameTest::BuildKeyMap() { FakeBuildKeyMap(&keyMap); }

}  // namespace vantral
