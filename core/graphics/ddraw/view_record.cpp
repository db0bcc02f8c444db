/*
 * Logs gaps in the drawing of scenery. NoteSceneryDraw marks the frame and keeps the camera's
 * position; ReportMissingScenery, called at the frame's end, takes the mark back and counts the
 * frames that had none.
 */
#include "core/graphics/ddraw/view_record.h"

#include <utility>

#include "core/platform/log.h"

namespace vantral {
namespace {

constexpr int kMaxNoSceneryLines = 40;

bool sceneryDrawn = false;
std::array<float, 3> lastCamera{};
int framesWithoutScenery = 0;
int sceneryGaps = 0;

}  // namespace

void NoteSceneryDraw(const std::array<float, 3>& cameraPosition) {
    sceneryDrawn = true;
    lastCamera = cameraPosition;
}

void ReportMissingScenery(bool missionScreenShown) {
    const auto [x, y, z] = lastCamera;
    // The exchange comes first, so that the mark is cleared even when no mission screen shows.
    const bool missing = !std::exchange(sceneryDrawn, false) && missionScreenShown;
    if (missing) {
        // Only the first frame of a gap raises sceneryGaps, so from the 41st gap on both messages
        // stay silent.
        if (framesWithoutScenery++ == 0 && ++sceneryGaps <= kMaxNoSceneryLines) {
            LogPrintf("view: nothing of the scenery drawn (camera last at %.1f %.1f %.1f)", x, y, z);
        }
        return;
    }
    if (missionScreenShown && framesWithoutScenery > 0 && sceneryGaps <= kMaxNoSceneryLines) {
        LogPrintf("view: scenery drawn again after %d frames (camera at %.1f %.1f %.1f)",
                  framesWithoutScenery, x, y, z);
    }
    framesWithoutScenery = 0;
}

}  // namespace vantral
