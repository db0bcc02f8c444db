// With "write" it stores values, and in any case it reads them back.
#include "tests/standin/guests/kernel/checks.h"

enum { kWriters = 4 };

// The open key that Set and Holds work on. GuestMain must open it before calling Write or Read.
static HKEY game;
static char mapFolder[MAX_PATH];

static LONG Set(const char* name, DWORD type, const void* data, DWORD size) {
    return RegSetValueExA(game, name, 0, type, data, size);
}

// True only if type, size and bytes all agree. The size is compared first, so memcmp never reads
// past the expected data.
static bool Holds(const char* name, DWORD expectedType, const void* expected, DWORD expectedSize) {
    BYTE data[MAX_PATH];
    DWORD type = REG_NONE;
    DWORD size = sizeof data;
    return RegQueryValueExA(game, name, NULL, &type, data, &size) == ERROR_SUCCESS && type == expectedType &&
           size == expectedSize && memcmp(data, expected, size) == 0;
}

// Above 2147483647, so it comes back right only if it is treated as unsigned.
static const DWORD number = 4000000000;
// Contains line breaks and what looks like a section with a setting. It must come back as one
// value, byte for byte.
static const char injection[] = "Ding\r\n[Display]\r\nMSAA=8";

// Each writer stores numbers of its own: writer 3 goes from 3 to 39 in steps of 4. The value that
// remains thus tells which write came last.
static DWORD WINAPI Race(void* writer) {
    for (DWORD round = 0; round < 10; ++round) {
        const DWORD value = round * kWriters + (DWORD)writer;
        Set("Raced", REG_DWORD, &value, sizeof value);
    }
    return 0;
}

static void Write(void) {
    CHECK_EQ(Set("Number", REG_DWORD, &number, sizeof number), ERROR_SUCCESS);
    Set("Keys", REG_BINARY, "\0\xAB", 2);
    // Six bytes cut the text after "Chavez", without a terminator. Read expects seven, so one must
    // be added.
    Set("Callsign", REG_SZ, "Chavez and more", 6);
    // Stores the whole buffer, but Read expects only the text up to its first terminator.
    Set("MapPath", REG_SZ, mapFolder, sizeof mapFolder);
    Set("Twice", REG_SZ, "new", 4);
    Set("Player", REG_SZ, injection, sizeof injection);
    CHECK_EQ(Set("a\n[Display]", REG_SZ, "", 1), ERROR_INVALID_PARAMETER);

    HANDLE writers[kWriters];
    for (int index = 0; index < kWriters; ++index) {
        writers[index] = CreateThread(NULL, 0, Race, (void*)index, 0, NULL);
    }
    // All writers must finish first, since each of them uses the key and the last value is read
    // later.
    WaitForMultipleObjects(kWriters, writers, TRUE, INFINITE);

    HKEY other;
    DWORD disposition = 0;
    RegCreateKeyExA(game, "Software\\Other", 0, NULL, 0, KEY_ALL_ACCESS, NULL, &other, &disposition);
    CHECK(other != game && disposition == REG_OPENED_EXISTING_KEY);
    // The same name under another key must not disturb the number that Read expects.
    RegSetValueExA(other, "Number", 0, REG_SZ, (const BYTE*)"other", 6);
}

static void Read(void) {
    CHECK(Holds("NUMBER", REG_DWORD, &number, sizeof number));
    CHECK(Holds("Keys", REG_BINARY, "\0\xAB", 2));
    CHECK(Holds("Callsign", REG_SZ, "Chavez", 7));
    CHECK(Holds("MapPath", REG_SZ, mapFolder, strlen(mapFolder) + 1));
    CHECK(Holds("Twice", REG_SZ, "new", 4));
    CHECK(Holds("Player", REG_BINARY, injection, sizeof injection));
    // Write does not store this value, so it has to be there beforehand.
    CHECK(Holds("InstallType", REG_SZ, "Full", 5));

    DWORD value = 0;
    DWORD size = sizeof value;
    CHECK_EQ(RegQueryValueExA(game, "Volume", NULL, NULL, NULL, NULL), ERROR_FILE_NOT_FOUND);
    CHECK_EQ(RegQueryValueExA(game, "Raced", NULL, NULL, (BYTE*)&value, &size), ERROR_SUCCESS);
    // Seven bytes do not fit into four. The call must report the size needed and leave the raced
    // value alone, which is reported below.
    CHECK(RegQueryValueExA(game, "Callsign", NULL, NULL, (BYTE*)&value, &size) == ERROR_MORE_DATA &&
          size == 7);
    CHECK(RegQueryValueExA(game, "Keys", NULL, NULL, NULL, &size) == ERROR_SUCCESS && size == 2);
    Report("raced %lu", value);
}

int GuestMain(void) {
    GetFullPathNameA("my maps", sizeof mapFolder, mapFolder, NULL);
    if (HasArgument("write")) {
        RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Rainbow Six\\1.0", 0, KEY_ALL_ACCESS, &game);
        Write();
    }
    // Opens a different root and path from those used for writing, yet Read expects the same
    // values.
    RegOpenKeyExA(HKEY_CURRENT_USER, "Tom's Rainbow Six", 0, KEY_READ, &game);
    Read();
    return 0;
}
