/*
 * Checks the environment, the startup data, the module functions and some answers about the system
 * and its errors. CheckProcess calls the two larger groups first and then makes the remaining
 * checks itself. CountVariables reads the environment afresh on each call, so it sees what the
 * line before it has changed.
 */
#include "tests/standin/guests/kernel/kernel32.h"

static int CountVariables(const char* beginning) {
    char* block = GetEnvironmentStrings();
    WCHAR* wideBlock = GetEnvironmentStringsW();
    int count = 0;
    // The block is a run of terminated strings that ends with an empty one.
    for (const char* entry = block; *entry != '\0'; entry += strlen(entry) + 1) {
        // The wide block must have the same layout, so the same offset has to hold the same first
        // letter.
        count += strncmp(entry, beginning, strlen(beginning)) == 0 && wideBlock[entry - block] == *beginning;
    }
    FreeEnvironmentStringsA(block);
    FreeEnvironmentStringsW(wideBlock);
    return count;
}

static void CheckEnvironment(void) {
    CHECK_EQ(CountVariables("TZ=EET-2"), 1);
    // Names ignore case, so the second call replaces the first value and its spelling too.
    CHECK(SetEnvironmentVariableA("Team", "red") && SetEnvironmentVariableA("TEAM", "gold"));
    CHECK(CountVariables("Team=") == 0 && CountVariables("TEAM=gold") == 1);
    // A null value removes the variable.
    CHECK(SetEnvironmentVariableA("team", NULL) && CountVariables("TEAM=") == 0);
    CHECK_ERROR(SetEnvironmentVariableA("a=b", "c"), FALSE, ERROR_INVALID_PARAMETER);

    STARTUPINFOA info;
    // The pattern shows up any field that GetStartupInfoA fails to set.
    memset(&info, 0xEE, sizeof info);
    GetStartupInfoA(&info);
    CHECK(info.cb == sizeof info && info.cbReserved2 == 0 && info.hStdError == NULL);
}

static void CheckModules(void) {
    char path[MAX_PATH];
    // Room for 4 bytes gives three characters and a terminator, and the result is the buffer's
    // size.
    CHECK_ERROR(GetModuleFileNameA(NULL, path, 4), 4, ERROR_INSUFFICIENT_BUFFER);
    CHECK_TEXT(path, "Z:\\");
    const DWORD length = GetModuleFileNameA(GetModuleHandleA(NULL), path, sizeof path);
    CHECK(length == strlen(path) && strncmp(GetCommandLineA() + 1, path, length) == 0);

    // The C library looks for an optional function in this way.
    CHECK_ERROR(GetModuleHandleA("KERNEL32"), NULL, ERROR_MOD_NOT_FOUND);
    CHECK_ERROR(LoadLibraryA("dinput.dll"), NULL, ERROR_MOD_NOT_FOUND);
    // The address of a local array serves as a handle that belongs to no module.
    CHECK_ERROR(GetProcAddress((HMODULE)path, "malloc"), NULL, ERROR_PROC_NOT_FOUND);
    CHECK(!FreeLibrary((HMODULE)path));
}

void CheckProcess(void) {
    CheckEnvironment();
    CheckModules();

    SYSTEM_INFO system;
    GetSystemInfo(&system);
    CHECK(system.dwPageSize == 0x1000 && system.dwAllocationGranularity == 0x10000);
    char message[16];
    // "Error 5." and the line end make 10 characters, without the terminator.
    CHECK_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, NULL, 5, 0, message, sizeof message, NULL), 10);
    CHECK_TEXT(message, "Error 5.\r\n");
    CHECK_ERROR(TerminateProcess((HANDLE)4, 0), FALSE, ERROR_ACCESS_DENIED);
}
