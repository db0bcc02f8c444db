/*
 * Writes the sound log, one line at a time, for callers on different threads. The file pointer
 * doubles as the switch: it stays null unless the setting is on and the file could be opened, and
 * SoundLogPrintf then returns at once. SoundLogOpen has to run before lines are kept.
 */
#include "core/sound/sound_log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "core/platform/clock.h"
#include "core/platform/file.h"
#include "core/platform/ini.h"
#include "core/platform/log.h"
#include "core/platform/process.h"
#include "core/platform/settings.h"
#include "core/platform/thread.h"

namespace vantral {
namespace {

std::mutex soundLogMutex;
std::atomic<std::FILE*> soundLogFile;
std::atomic<uint32_t> soundMarkerCount;

void OpenIfWanted() {
    if (IniReadInt(SettingsFile(), "Debug", "SoundLog", 0) == 0) {
        return;
    }
    // Released from its owner and not closed here, so a pointer that another thread has already
    // loaded stays valid.
    soundLogFile = PlatformOpenStream(GameFolder() + "VantralSound.log", "w").release();
    if (SoundLogEnabled()) {
        LogPrintf(
            "sound: every sound call logged in VantralSound.log ([Debug] SoundLog=1; F11 or both sticks "
            "clicked: a marker)");
        SoundLogPrintf("Vantral %s sound log ([Debug] SoundLog=1)", kProgramVersion);
    }
}

}  // namespace

void SoundLogOpen() {
    static std::once_flag decided;
    std::call_once(decided, OpenIfWanted);
}

bool SoundLogEnabled() { return soundLogFile != nullptr; }

void SoundLogPrintf(const char* format, ...) {
    std::FILE* file = soundLogFile;
    if (file == nullptr) {
        return;
    }
    const std::lock_guard lock(soundLogMutex);
    // Taken under the lock, so that the times follow the order of the lines.
    const uint32_t now = ClockMillis();
    // 83456 ms appears as 83.456. The thread id is cut to six digits to fit its column.
    std::fprintf(file, "[%7u.%03u] t%-6u ", now / 1000, now % 1000, PlatformGetThreadId() % 1'000'000);
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(file, format, arguments);
    va_end(arguments);
    std::fputc('\n', file);
    // Flushed after each line, so that the log is complete up to a crash.
    std::fflush(file);
}

void SoundLogMarker() {
    if (!SoundLogEnabled()) {
        return;
    }
    const uint32_t number = ++soundMarkerCount;
    SoundLogPrintf("=============== MARKER %u (F11 / both sticks) ===============", number);
    LogPrintf("sound: marker %u in VantralSound.log", number);
}

}  // namespace vantral
