// With "save" it writes over two saves, a plan and a setting, in the ways that a game does.
#include "tests/standin/lib/guest.h"

static HANDLE WriteInPieces(const char* path) {
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    CHECK_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    DWORD written = 0;
    CHECK(WriteFile(file, "new ", 4, &written, NULL) && WriteFile(file, "version", 7, &written, NULL));
    return file;
}

int GuestMain(void) {
    if (!HasArgument("save")) {
        return 0;
    }
    CloseHandle(WriteInPieces(".\\data\\save\\CAMPAIGN.CMP"));
    CHECK(CopyFileA("data\\save\\campaign.cmp", "data\\save\\campaign\\m01.sav", FALSE));

    HKEY game;
    RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Rainbow Six", 0, KEY_ALL_ACCESS, &game);
    RegSetValueExA(game, "Callsign", 0, REG_SZ, (const BYTE*)"new", 4);

    // Left for the end of the process to close.
    WriteInPieces("data\\plan\\mine.pln");
    return 0;
}
