/*
 * Formats a message, writes it to the log, shows it to the player and ends the process, in that
 * order, so that the log has the text before the player is shown anything.
 */
#include "core/game/fatal.h"

#include "common/text.h"
#include "core/game/listeners.h"
#include "core/platform/log.h"
#include "core/platform/process.h"

namespace vantral {

void FatalError(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const std::string message = FormatToStringV(format, arguments);
    va_end(arguments);
    FatalStop(message, message);
}

void FatalStop(const std::string& logText, const std::string& message) {
    LogPrintf("FATAL: %s", logText.c_str());
    playerListener->ShowMessage(message, Severity::kError);
    ProcessExit(1);
}

}  // namespace vantral
