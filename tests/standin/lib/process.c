/*
 * Searches the command line for whole words, and waits without Sleep.
 */
#include <string.h>

#include "tests/standin/lib/guest.h"

bool HasArgument(const char* word) {
    /* Starts after the quote that closes the program's path, so blanks inside the path do not
       count. */
    const char* afterProgram = strchr(GetCommandLineA() + 1, '"');
    const size_t length = strlen(word);
    for (const char* blank = strchr(afterProgram, ' '); blank; blank = strchr(blank + 1, ' ')) {
        const char* argument = blank + 1;
        /* The word must end here too: "time" does not match "timed". */
        if (strncmp(argument, word, length) == 0 && (argument[length] == ' ' || argument[length] == '\0')) {
            return true;
        }
    }
    return false;
}

void Pause(DWORD milliseconds) {
    /* Nothing signals this event, so the wait lasts its full time. */
    HANDLE never = CreateEventA(NULL, FALSE, FALSE, NULL);
    WaitForSingleObject(never, milliseconds);
    CloseHandle(never);
}
