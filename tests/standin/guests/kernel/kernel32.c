// Uses KERNEL32 and WINMM's timers as the game and its C library do.
#include "tests/standin/guests/kernel/kernel32.h"

int GuestMain(void) {
    CheckFiles();
    CheckMemory();
    CheckThreads();
    CheckClocks();
    CheckTextFunctions();
    CheckProcess();
    return 0;
}
