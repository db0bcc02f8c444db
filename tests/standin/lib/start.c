/*
 * Starts a guest, writes its report and keeps the outcome of its checks. GuestEntry opens the
 * report before GuestMain runs, since Report and failing checks write to it. The comparing checks
 * word their own message and hand it to CheckTrue, which alone records a failure. GuestExit then
 * turns that record into the exit code.
 */
#include <string.h>

#include "tests/standin/lib/guest.h"
#include "tests/standin/lib/profile.h"

enum { kLongestReportLine = 1024 };

static HANDLE reportFile;
static bool anyCheckFailed;

AT_PROFILE(entry) void GuestEntry(void) {
    /* Empties the report of an earlier run, and lets others read the file while the guest still
       runs. */
    reportFile = CreateFileA("report.txt", GENERIC_WRITE, FILE_SHARE_READ, NULL, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, NULL);
    GuestExit(GuestMain());
}

void GuestExit(int code) { ExitProcess(anyCheckFailed ? 1 : code); }

void Report(const char* format, ...) {
    char line[kLongestReportLine];
    va_list arguments;
    va_start(arguments, format);
    int length = FormatList(line, sizeof line, format, arguments);
    va_end(arguments);
    /* The length is at most 1023, so the newline takes the terminator's place and still fits. One
       write of both keeps another thread's line from coming between them. */
    line[length++] = '\n';
    DWORD written;
    WriteFile(reportFile, line, length, &written, NULL);
}

bool CheckTrue(bool holds, const char* what, const char* file, int line) {
    if (!holds) {
        anyCheckFailed = true;
        Report("FAILED %s:%d: %s", file, line, what);
    }
    return holds;
}

bool CheckEqual(uint32_t actual, uint32_t expected, const char* what, const char* file, int line) {
    if (actual == expected) {
        return true;
    }
    char text[kLongestReportLine];
    /* Shown as signed and in hex: 4294967295 reads -1 (0xffffffff). */
    Format(text, sizeof text, "%s is %d (0x%x), not %d (0x%x)", what, actual, actual, expected, expected);
    return CheckTrue(false, text, file, line);
}

bool CheckText(const char* actual, const char* expected, const char* what, const char* file, int line) {
    /* A null actual text counts as a failure and is reported as "(null)". */
    if (actual && strcmp(actual, expected) == 0) {
        return true;
    }
    char text[kLongestReportLine];
    Format(text, sizeof text, "%s is \"%s\", not \"%s\"", what, actual, expected);
    return CheckTrue(false, text, file, line);
}

bool CheckNear(double actual, double expected, double tolerance, const char* what, const char* file,
               int line) {
    /* A NaN compares false here, so it fails the check. */
    if (__builtin_fabs(actual - expected) <= tolerance) {
        return true;
    }
    char text[kLongestReportLine];
    Format(text, sizeof text, "%s is %f, not %f", what, actual, expected);
    return CheckTrue(false, text, file, line);
}
