// What every guest shares: its entry, a report file for the tests to read, and checks.
#pragma once

#include <stdarg.h>
#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#include <windows.h>

#define COUNT_OF(array) (sizeof(array) / sizeof((array)[0]))

// Written by each guest. Its result is the exit code, unless a check has failed.
int GuestMain(void);

// Ends the process as a return from GuestMain does.
void GuestExit(int code);

// Appends one line to report.txt in the installation folder, at once. Any thread may call it.
void Report(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));

// A small snprintf: %d %u %x %X %p %c %s %f %%, with 0, a width, a precision and l. Returns the length.
int Format(char* buffer, size_t size, const char* format, ...) __attribute__((format(gnu_printf, 3, 4)));
int FormatList(char* buffer, size_t size, const char* format, va_list arguments);

// Whether a word stands on the command line, so that one guest can hold several scenarios.
bool HasArgument(const char* word);

// Sleep, which the game does not import.
void Pause(DWORD milliseconds);

// A failed check reports "FAILED file:line: ..." and makes the exit code 1; the guest goes on.
// Each gives whether it held.
#define CHECK(condition) CheckTrue(!!(condition), #condition, __FILE_NAME__, __LINE__)
#define CHECK_EQ(actual, expected) \
    CheckEqual((uint32_t)(actual), (uint32_t)(expected), #actual, __FILE_NAME__, __LINE__)
#define CHECK_TEXT(actual, expected) CheckText(actual, expected, #actual, __FILE_NAME__, __LINE__)
#define CHECK_NEAR(actual, expected, tolerance) \
    CheckNear(actual, expected, tolerance, #actual, __FILE_NAME__, __LINE__)

bool CheckTrue(bool holds, const char* what, const char* file, int line);
bool CheckEqual(uint32_t actual, uint32_t expected, const char* what, const char* file, int line);
bool CheckText(const char* actual, const char* expected, const char* what, const char* file, int line);
bool CheckNear(double actual, double expected, double tolerance, const char* what, const char* file,
               int line);
