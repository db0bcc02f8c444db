// Eagle Watch at work in "data\plan", where Rainbow Six has gone.pln, kept.pln, saved.pln and shared.pln,
// and the mission pack another shared.pln and added.pln.
#include "tests/standin/guests/kernel/checks.h"

int GuestMain(void) {
    // The program's name is quoted. The search starts after the opening quote and so finds the
    // closing one, with the arguments behind it.
    CHECK_TEXT(strchr(GetCommandLineA() + 1, '"'), "\" first last");

    CHECK_TEXT(ContentOf("data\\plan\\kept.pln"), "Rainbow Six");
    // Where both folders have the file, the mission pack's copy must win, whatever the case of the
    // path.
    CHECK_TEXT(ContentOf(".\\DATA\\plan\\shared.pln"), "Eagle Watch");
    // A name that exists in both places is listed once.
    CHECK_TEXT(ListingOf("data\\plan\\*"), ". .. gone.pln kept.pln saved.pln shared.pln added.pln ");

    WriteAndClose(Open("data\\plan\\saved.pln", GENERIC_WRITE, OPEN_EXISTING), "Changed");
    // "Changed" is as long as "Rainbow", so it overwrites seven characters and leaves " Six"
    // behind.
    CHECK_TEXT(ContentOf("data\\plan\\saved.pln"), "Changed Six");

    // Deleting shared.pln must hide both copies, or the listing below would show the other one
    // again.
    CHECK(DeleteFileA("data\\plan\\gone.pln") && DeleteFileA("data\\plan\\shared.pln"));
    CHECK_ERROR(DeleteFileA("data\\plan\\gone.pln"), FALSE, ERROR_FILE_NOT_FOUND);
    CHECK_ERROR(Open("data\\plan\\gone.pln", GENERIC_WRITE, OPEN_EXISTING), -1, ERROR_FILE_NOT_FOUND);
    CHECK_ERROR(GetFileAttributesA("data\\plan\\gone.pln"), INVALID_FILE_ATTRIBUTES, ERROR_FILE_NOT_FOUND);
    CHECK_TEXT(ListingOf("data\\plan\\*.pln"), "kept.pln saved.pln added.pln ");
    // The deleted file must come back empty; remains of an older text would follow "Anew".
    WriteAndClose(Open("data\\plan\\shared.pln", GENERIC_WRITE, OPEN_ALWAYS), "Anew");
    CHECK_TEXT(ContentOf("data\\plan\\shared.pln"), "Anew");

    CHECK(CreateDirectoryA("data\\made\\here\\", NULL));
    CHECK_ERROR(CreateDirectoryA("data\\made\\here", NULL), FALSE, ERROR_ALREADY_EXISTS);
    CHECK(CopyFileA("data\\plan\\kept.pln", "data\\made\\copy.pln", TRUE));
    CHECK(RemoveDirectoryA("data\\made\\here"));
    CHECK(CloseHandle(Open("data\\plan\\empty.pln", GENERIC_READ, OPEN_ALWAYS)));
    CHECK_EQ(mmioClose(mmioOpenA("data\\plan\\sound.wav", NULL, MMIO_CREATE | MMIO_WRITE), 0), 0);
    // With MMIO_DELETE the result is a truth value and not a handle, so there is nothing to close.
    CHECK_EQ(mmioOpenA("data\\plan\\kept.pln", NULL, MMIO_DELETE), TRUE);
    return 0;
}
