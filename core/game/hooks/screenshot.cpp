/*
 * Replaces the game's screenshot routine outright. The replacement writes no file itself: it picks
 * a free name and passes it to the view listener.
 */
#include "core/game/hooks/screenshot.h"

#include "common/text.h"
#include "core/game/current_game.h"
#include "core/game/hooks/patch.h"
#include "core/game/listeners.h"
#include "core/platform/file.h"
#include "core/platform/log.h"

namespace vantral {
namespace {

constexpr int kMostScreenshots = 100000;
constexpr uint8_t kScreenshotPrologue[] = {0x64, 0xA1, 0x00, 0x00, 0x00, 0x00, 0x6A, 0xFF, 0x68};

void GAME_CDECL PickScreenshotName() {
    // Counting starts at 0 for each request, so a gap left by a deleted picture is filled first.
    // When every name is taken, nothing is requested.
    for (int number = 0; number < kMostScreenshots; ++number) {
        if (const std::string name = FormatToString("VantralScreenShot%d.BMP", number);
            !PlatformFileExists(name)) {
            viewListener->RequestScreenshot(name);
            return;
        }
    }
}

}  // namespace

void HookScreenshotRoutine() {
    // PatchJump does not look at what it overwrites, so the bytes are compared here first.
    if (currentGameProfile->screenshotFn != 0 &&
        GameBytesAre(currentGameProfile->screenshotFn, kScreenshotPrologue)) {
        PatchJump(currentGameProfile->screenshotFn, PickScreenshotName);
    } else {
        LogPrintf("screenshot: the game's routine was not recognised");
    }
}

}  // namespace vantral
