/*
 * Hooks the button handler of the game's key screen and keeps one visit object for as long as that
 * screen can be found. The per-frame call creates the visit, passes the game's page number to its
 * overlay and ends the visit once the screen stays away. Button messages reach the overlay before
 * the game's handler runs, or around it for the default button. Without a successful hook no visit
 * is created, so the queries at the end answer null or false. The page kind last shown outlives
 * the visit and opens the next one.
 */
#include "core/ui/screens/remap_screen.h"

#include <memory>
#include <optional>

#include "core/game/current_game.h"
#include "core/game/hooks/patch.h"
#include "core/platform/log.h"
#include "core/platform/settings.h"
#include "core/ui/keys/key_presets.h"
#include "core/ui/screens/game_ui.h"

namespace vantral {
namespace {

constexpr uint8_t handlerPrologue[] = {0x83, 0xEC, 0x08, 0x53, 0x55};
constexpr uint32_t kButtonMessage = 7;
constexpr int32_t kAcceptButton = 7;
constexpr int32_t kCancelButton = 8;
constexpr int32_t kDefaultButton = 9;
constexpr int32_t kNoRow = -1;
constexpr uint32_t kOutOfSightMillis = 400;

// Lies over the game's own memory: page is at offset 76 and waitingRow at 80, the last eight of
// the 84 bytes. Both are used in place, so neither offset may move.
struct RemapScreenObject {
    GameUiObject object;
    uint8_t unknown[36];
    int32_t page;
    int32_t waitingRow;
};
static_assert(sizeof(RemapScreenObject) == 84);

using RemapHandler = uint32_t GAME_METHOD(RemapScreenObject* screen, uint32_t message, int32_t id,
                                          int32_t parameter);

RemapHandler* gameRemapHandler = nullptr;

RemapScreenObject* FindRemapControlsScreen() {
    return reinterpret_cast<RemapScreenObject*>(FindUiObject(currentGameProfile->remapScreenClass));
}

// The game may free its screen at any time, so the pointer is used only right after it was found again.
struct Visit final : GameRemapScreen {
    Visit(RemapScreenObject* found, bool gamepadPage) : screen(found), overlay(*this, gamepadPage) {}

    void StopWaitingForKey() override {
        if (FindRemapControlsScreen() == screen) {
            screen->waitingRow = kNoRow;
        }
    }

    bool RebuildKeyMap(KeyPreset preset) override {
        if (FindRemapControlsScreen() != screen) {
            return false;
        }
        // The request is a global that holds the chosen preset for this one call. It goes back to
        // kModern afterwards, so a later press of the game's own DEFAULT button does not find a
        // stale preset. Calling the game's handler directly also keeps RemapControlsHandler, and
        // with it RestoreDefaults, out of this rebuild.
        keyPresetRequest = preset;
        gameRemapHandler(screen, kButtonMessage, kDefaultButton, 0);
        keyPresetRequest = KeyPreset::kModern;
        return true;
    }

    RemapScreenObject* screen;
    RemapOverlay overlay;
    bool closing = false;
    std::optional<uint32_t> lostSince;
};

// Shared, because the game may present a frame from inside its handler, and that can end the visit.
std::shared_ptr<Visit> visit;
bool gamepadPageLastTime = false;

uint32_t GAME_METHOD RemapControlsHandler(RemapScreenObject* screen, uint32_t message, int32_t id,
                                          int32_t parameter) {
    if (message != kButtonMessage) {
        return gameRemapHandler(screen, message, id, parameter);
    }
    // This second reference keeps the overlay alive to the end of the function, even if a frame
    // presented inside the game's handler resets the global one.
    const std::shared_ptr<Visit> ours = visit && visit->screen == screen ? visit : nullptr;
    LogPrintf("menu: REMAP CONTROLS button %d (%d)%s", id, parameter, ours ? "" : " (another screen)");
    if (!ours) {
        return gameRemapHandler(screen, message, id, parameter);
    }
    ours->overlay.Deselect();
    if (id == kDefaultButton) {
        uint32_t result = 0;
        // The overlay decides when the game's handler runs, so its result has to be carried out
        // through the capture.
        ours->overlay.RestoreDefaults([&] { result = gameRemapHandler(screen, message, id, parameter); });
        return result;
    }
    if (id == kAcceptButton) {
        // Makes MissScreen end the visit on the first frame without the screen, with no grace
        // period.
        ours->closing = true;
        ours->overlay.Accept();
    } else if (id == kCancelButton) {
        ours->closing = true;
        ours->overlay.Cancel();
    }
    return gameRemapHandler(screen, message, id, parameter);
}

void MissScreen(uint32_t now) {
    if (!visit->closing && !visit->lostSince) {
        visit->lostSince = now;
        if (settings.logLevel > 1) {
            LogPrintf("menu: REMAP CONTROLS screen out of sight for a moment");
        }
    }
    // A screen lost at 1000 is still waited for at 1399 and given up at 1400. The unsigned
    // difference stays right when the clock wraps.
    if (visit->closing || now - *visit->lostSince >= kOutOfSightMillis) {
        ForgetRemapScreen();
    }
}

}  // namespace

void HookRemapControls() {
    gameRemapHandler =
        HookFunction(currentGameProfile->remapControlsFn, handlerPrologue, RemapControlsHandler);
    if (gameRemapHandler == nullptr) {
        LogPrintf("menu: REMAP CONTROLS screen not recognised; no GAMEPAD page");
    }
}

void FollowRemapScreen(uint32_t now) {
    RemapScreenObject* screen = gameRemapHandler != nullptr ? FindRemapControlsScreen() : nullptr;
    if (screen == nullptr) {
        if (visit) {
            MissScreen(now);
        }
        return;
    }
    if (!visit || visit->screen != screen) {
        // Must come before the new visit is made, because it stores the old visit's page kind in
        // gamepadPageLastTime, which the next line reads.
        ForgetRemapScreen();
        visit = std::make_shared<Visit>(screen, gamepadPageLastTime);
        LogPrintf("menu: REMAP CONTROLS (%s page)", RemapPageName(gamepadPageLastTime));
    }
    visit->lostSince.reset();
    RemapOverlay& overlay = visit->overlay;
    overlay.ShowPage(screen->page);
    // Repeated every frame, so the game's row and one of Vantral's are not left waiting for the
    // same key.
    if (overlay.WaitingForKey()) {
        screen->waitingRow = kNoRow;
    }
    // When ApplyKeyPreset fails, the next frame tries again for as long as the key map still
    // counts as an older one.
    if (!overlay.GamepadPage() && IsOlderModernKeyMap() && overlay.ApplyKeyPreset(KeyPreset::kModern)) {
        LogPrintf("menu: an older MODERN brought to the current MODERN");
    }
}

void ForgetRemapScreen() {
    if (visit) {
        gamepadPageLastTime = visit->overlay.GamepadPage();
        visit.reset();
    }
}

RemapOverlay* CurrentRemapOverlay() { return visit ? &visit->overlay : nullptr; }

bool RemapControlsOpen() { return visit != nullptr; }

bool RemapWaitingForKey() { return visit && visit->overlay.WaitingForKey(); }

bool RemapAssignProgramKey(int key) { return visit && visit->overlay.AssignProgramKey(key); }

bool RemapAssignPadButton(const PadInput& input, uint32_t now) {
    return visit && visit->overlay.AssignPadButton(input, now);
}

}  // namespace vantral
