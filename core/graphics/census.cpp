/*
 * Chooses at each flip whether the frame that begins is logged. CensusNoteDevice and
 * CensusNoteFlip set censusActive, and CensusLog drops its text while that is false.
 */
#include "core/graphics/census.h"

#include "common/text.h"
#include "core/platform/file.h"
#include "core/platform/log.h"
#include "core/platform/process.h"

namespace vantral {
namespace {

constexpr int kTriggerInterval = 30;
constexpr int kRegularInterval = 900;
constexpr int kFirstFrames = 4;
constexpr int kSettledFrame = 40;

bool censusActive = false;
int flipCount = 0;
int framesSinceDevice = 0;

// A player asks for a census by making this file.
bool TakeTrigger() {
    const std::string trigger = GameFolder() + "census.trigger";
    if (!PlatformFileExists(trigger)) {
        return false;
    }
    // Deleted at once, so that one file gives one census.
    PlatformDeleteFile(trigger);
    return true;
}

bool CensusDue() {
    // The interval is tested first, so the disk is looked at only on every 30th flip.
    return (flipCount % kTriggerInterval == 0 && TakeTrigger()) || flipCount % kRegularInterval == 0 ||
           framesSinceDevice <= kFirstFrames || framesSinceDevice == kSettledFrame;
}

}  // namespace

bool CensusActive() { return censusActive; }

void CensusLog(const char* format, ...) {
    if (censusActive) {
        va_list arguments;
        va_start(arguments, format);
        LogPrintf("census: %s", FormatToStringV(format, arguments).c_str());
        va_end(arguments);
    }
}

void CensusNoteDevice() {
    framesSinceDevice = 0;
    censusActive = DetailedLog();
    CensusLog("---- frame 0 (before the first flip)");
}

void CensusNoteFlip() {
    // Logged before censusActive changes, so that this line belongs to the old frame and the one
    // below to the new.
    CensusLog("---- end of frame");
    ++flipCount;
    ++framesSinceDevice;
    censusActive = DetailedLog() && CensusDue();
    CensusLog("---- frame %d (%d after device)", flipCount, framesSinceDevice);
}

}  // namespace vantral
