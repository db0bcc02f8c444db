// What the guests of this folder share.
#pragma once

#include <string.h>

#include "tests/standin/lib/guest.h"

// The call gives this result and sets this last error.
#define CHECK_ERROR(call, result, error) \
    (SetLastError(0xBAD), CHECK_EQ(call, result), CHECK_EQ(GetLastError(), error))

// A failure comes back as INVALID_HANDLE_VALUE and is not checked here.
static inline HANDLE Open(const char* path, DWORD access, DWORD disposition) {
    return CreateFileA(path, access, FILE_SHARE_READ, NULL, disposition, FILE_ATTRIBUTE_NORMAL, NULL);
}

// Takes over the handle and closes it. The text is written without its terminating null.
static inline void WriteAndClose(HANDLE file, const char* text) {
    DWORD written = 0;
    CHECK(WriteFile(file, text, strlen(text), &written, NULL));
    CHECK_EQ(written, strlen(text));
    CHECK(CloseHandle(file));
}

// Both give a text that lasts until the next call.
static inline const char* ContentOf(const char* path) {
    static char text[256];
    HANDLE file = Open(path, GENERIC_READ, OPEN_EXISTING);
    DWORD length = 0;
    // A file that could not be opened ends up here too, because ReadFile fails on the invalid
    // handle. One byte of the buffer is kept for the terminator.
    if (!ReadFile(file, text, sizeof text - 1, &length, NULL)) {
        return "(unreadable)";
    }
    CloseHandle(file);
    text[length] = '\0';
    return text;
}

// Puts a space after each name, as in "a.txt b.txt ", and gives an empty text if nothing matches.
static inline const char* ListingOf(const char* pattern) {
    static char names[256];
    names[0] = '\0';
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern, &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            strcat(strcat(names, found.cFileName), " ");
        } while (FindNextFileA(search, &found));
        // Read before FindClose, which could change the last error.
        CHECK_EQ(GetLastError(), ERROR_NO_MORE_FILES);
        CHECK(FindClose(search));
    }
    return names;
}
