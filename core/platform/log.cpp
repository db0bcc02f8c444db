#include "core/platform/log.h"

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <set>

#include "common/descriptor.h"
#include "common/text.h"
#include "core/platform/clock.h"
#include "core/platform/path.h"
#include "core/platform/process.h"

namespace vantral {
namespace {

// Each line is one write to a file opened for appending. That keeps lines whole without a lock, which a
// crash report could find held.
Descriptor logFile;

std::mutex logOnceMutex;
std::set<std::string, std::less<>> logOnceKeys;

void WriteLine(std::string_view text) {
    const unsigned long now = ClockMillis();
    char prefix[32];
    const size_t prefixLength = std::snprintf(prefix, sizeof prefix, "[%7lu.%03lu] ", now / 1000, now % 1000);
    char lineFeed = '\n';
    const iovec pieces[] = {
        {prefix, prefixLength}, {const_cast<char*>(text.data()), text.size()}, {&lineFeed, 1}};
    TEMP_FAILURE_RETRY(writev(logFile.Number(), pieces, std::size(pieces)));
}

// A short line allocates nothing, since the crash may have been inside the allocator.
void LogWriteV(const char* format, va_list arguments) {
    if (!logFile) {
        return;
    }
    char buffer[1024];
    va_list firstTry;
    va_copy(firstTry, arguments);
    const size_t length = std::vsnprintf(buffer, sizeof buffer, format, firstTry);
    va_end(firstTry);
    if (length < sizeof buffer) {
        WriteLine({buffer, length});
    } else {
        WriteLine(FormatToStringV(format, arguments));
    }
}

bool IsFirstUse(std::string_view key) {
    const std::lock_guard lock(logOnceMutex);
    return !logOnceKeys.contains(key) && logOnceKeys.emplace(key).second;
}

}  // namespace

void LogOpen(const char* buildStamp) {
    const std::string path = PathToHostString(GameFolder() + "VantralCore.log");
    logFile = Descriptor::Open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND);
    LogPrintf("Vantral core - build %s", buildStamp);
}

void LogPrintf(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    LogWriteV(format, arguments);
    va_end(arguments);
}

void LogOnce(std::string_view key, const char* format, ...) {
    if (!IsFirstUse(key)) {
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    LogWriteV(format, arguments);
    va_end(arguments);
}

}  // namespace vantral
