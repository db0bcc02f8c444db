/*
 * Feeds chosen actions into the game as if keys had been pressed, and follows the presses that go
 * through the hooks. PressGameKey sets a reserved key code and the wanted action, then runs the
 * game's dispatch, which comes back to the replaced key functions; these look up the action and
 * count it. Taps queue their release, so they end only when ReleaseDueActions or
 * ReleaseTappedActions is called later. The hooks must be in place first, since they give the
 * reserved code its meaning.
 */
#include "core/ui/keys/game_keys.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "core/game/current_game.h"
#include "core/game/hooks/patch.h"
#include "core/platform/clock.h"
#include "core/platform/log.h"
#include "core/ui/keys/key_presets.h"
#include "core/ui/screens/game_ui.h"
#include "core/ui/screens/remap_screen.h"

namespace vantral {
namespace {

constexpr uint8_t keyDownPrologue[] = {0x8B, 0x44, 0x24, 0x04, 0x56, 0x25, 0xFF, 0x00};
constexpr uint8_t keyUpPrologue[] = {0x8B, 0x44, 0x24, 0x04, 0x25, 0xFF, 0x00, 0x00};

constexpr uint8_t kInjectedKeyCode = 0xF0;
constexpr uint32_t kKeyDownEvent = 2;
constexpr uint32_t kKeyUpEvent = 3;
constexpr uint32_t kTapMillis = 60;
constexpr int kWeaponSlots = 4;

using InputDispatchFunction = void GAME_METHOD(GameInput* input, uint32_t event, uint32_t, uint32_t);

struct PendingRelease {
    uint32_t due;
    Action action;
};

bool keyHooksInstalled = false;
Action injectedAction = Action::kNone;
bool mapShown = false;
int weaponSlot = 0;
// Each tap gets the same delay, so the queue stays in order of due time and only its front needs
// checking.
std::deque<PendingRelease> pendingReleases;

// The result indexes the game's press counts, so whatever is not one of its actions counts as none.
Action ActionOf(const GameKeyMap& keyMap, uint8_t keyCode) {
    const Action action = keyCode == kInjectedKeyCode ? injectedAction : keyMap.actions[keyCode];
    return IsGameAction(action) ? action : Action::kNone;
}

// Runs only for a press that finds the count at 0, so a second key on the same action does not
// toggle the map again. The weapon actions are consecutive: kInventoryItem2 is 21 and
// kPrimaryWeapon is 18, which gives slot 3.
void FollowAction(Action action) {
    if (action == Action::kMapFullscreen) {
        mapShown = !mapShown;
    }
    const int slot = ActionId(action) - ActionId(Action::kPrimaryWeapon);
    if (slot >= 0 && slot < kWeaponSlots) {
        weaponSlot = slot;
    }
}

void ReleaseOldestTap() {
    const Action action = pendingReleases.front().action;
    pendingReleases.pop_front();
    PressGameKey(action, false);
}

}  // namespace

void InstallGameKeyHooks() {
    const GameProfile& game = *currentGameProfile;
    // Both functions are compared before either is patched, so that a mismatch never leaves one
    // side counting and the other not.
    if (!GameBytesAre(game.keyDownFn, keyDownPrologue) || !GameBytesAre(game.keyUpFn, keyUpPrologue)) {
        LogPrintf(
            "controllers: the game's key table functions are not as expected; "
            "controllers are not available in missions");
        return;
    }
    PatchJump(game.keyDownFn, GameKeyDownHook);
    PatchJump(game.keyUpFn, GameKeyUpHook);
    keyHooksInstalled = true;
}

bool KeyHooksInstalled() { return keyHooksInstalled; }

Action GAME_METHOD GameKeyDownHook(GameKeyMap* keyMap, uint32_t keyCode) {
    // Comes before the lookup, so that even the first press after loading uses the upgraded table.
    UpgradeModernKeys(*keyMap, RemapControlsOpen());
    const Action action = ActionOf(*keyMap, keyCode);
    if (keyMap->pressCounts[ActionId(action)]++ > 0) {
        return Action::kNone;
    }
    FollowAction(action);
    return action;
}

Action GAME_METHOD GameKeyUpHook(GameKeyMap* keyMap, uint32_t keyCode) {
    const Action action = ActionOf(*keyMap, keyCode);
    // A release whose press was never counted still reaches the game.
    int32_t& count = keyMap->pressCounts[ActionId(action)];
    // With two keys on one action, the first release takes the count from 2 to 1 and reports
    // kNone; the second takes it to 0 and reports the action. max keeps an uncounted release at 0
    // instead of -1.
    count = std::max(count, 1) - 1;
    return count == 0 ? action : Action::kNone;
}

void PressGameKey(Action action, bool down) {
    GameInput* input = FindGameInput();
    if (input == nullptr || !IsGameAction(action)) {
        return;
    }
    const uint8_t realKeyCode = std::exchange(input->keyCode, kInjectedKeyCode);
    injectedAction = action;
    const auto dispatch = PointerAt<InputDispatchFunction>(currentGameProfile->inputDispatchFn);
    dispatch(input, down ? kKeyDownEvent : kKeyUpEvent, 0, 0);
    injectedAction = Action::kNone;
    input->keyCode = realKeyCode;
}

void TapGameKey(Action action, uint32_t now) {
    PressGameKey(action, true);
    pendingReleases.push_back({now + kTapMillis, action});
}

void ReleaseDueActions(uint32_t now) {
    while (!pendingReleases.empty() && ClockReached(now, pendingReleases.front().due)) {
        ReleaseOldestTap();
    }
}

void ReleaseTappedActions() {
    while (!pendingReleases.empty()) {
        ReleaseOldestTap();
    }
}

void CycleWeapon(WeaponStep step, uint32_t now) {
    // Adding 3 modulo 4 steps back without going negative: from slot 0 it gives slot 3, so
    // kPrevious taps action 21.
    weaponSlot = (weaponSlot + (step == WeaponStep::kNext ? 1 : kWeaponSlots - 1)) % kWeaponSlots;
    TapGameKey(Action{ActionId(Action::kPrimaryWeapon) + weaponSlot}, now);
}

bool GameMapShown() { return mapShown && GameMissionScreenShown(); }

void ResetMissionKeys() {
    mapShown = false;
    weaponSlot = 0;
}

}  // namespace vantral
