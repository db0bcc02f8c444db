/*
 * Checks how files are opened, positioned, listed and named, using real files in the current
 * folder. CheckFiles runs four independent groups, each of which makes the files it needs. Most
 * steps compare a result together with the last error, so the order of calls within a group
 * matters. Names are often repeated in another case or with other slashes, since both must lead to
 * the same file.
 */
#include "tests/standin/guests/kernel/kernel32.h"

static void CheckDispositions(void) {
    static const struct {
        DWORD disposition;
        DWORD errorWhenMissing;
        DWORD errorWhenThere;
        const char* content;
    } cases[] = {
        {CREATE_NEW, ERROR_SUCCESS, ERROR_FILE_EXISTS, "old"},
        {CREATE_ALWAYS, ERROR_SUCCESS, ERROR_ALREADY_EXISTS, ""},
        {OPEN_EXISTING, ERROR_FILE_NOT_FOUND, ERROR_SUCCESS, "old"},
        {OPEN_ALWAYS, ERROR_SUCCESS, ERROR_ALREADY_EXISTS, "old"},
        {TRUNCATE_EXISTING, ERROR_FILE_NOT_FOUND, ERROR_SUCCESS, ""},
        {0, ERROR_INVALID_PARAMETER, ERROR_INVALID_PARAMETER, "old"},
        {6, ERROR_INVALID_PARAMETER, ERROR_INVALID_PARAMETER, "old"},
    };
    /* Tries each disposition twice, first with the file absent and then with one that holds "old". */
    for (size_t index = 0; index < COUNT_OF(cases); ++index) {
        DeleteFileA("case.dat");
        HANDLE file = Open("case.dat", GENERIC_WRITE, cases[index].disposition);
        CHECK_EQ(GetLastError(), cases[index].errorWhenMissing);
        /* Closing must succeed exactly when the opening did, so a refused disposition must not
           have produced a usable handle. */
        CHECK_EQ(CloseHandle(file), cases[index].errorWhenMissing == ERROR_SUCCESS);

        WriteAndClose(Open("case.dat", GENERIC_WRITE, CREATE_ALWAYS), "old");
        file = Open("CASE.DAT", GENERIC_WRITE, cases[index].disposition);
        CHECK_EQ(GetLastError(), cases[index].errorWhenThere);
        CloseHandle(file);
        /* Nothing is written through the second handle, so the content shows whether opening alone
           emptied the file. */
        CHECK_TEXT(ContentOf("case.dat"), cases[index].content);
    }
}

static void CheckPositions(void) {
    /* CREATE_NEW needs a folder without this file, so leftovers from an earlier run would make the
       group fail. */
    WriteAndClose(Open("seek.dat", FILE_WRITE_DATA, CREATE_NEW), "0123456789");
    HANDLE file = Open("seek.dat", GENERIC_ALL, OPEN_EXISTING);
    CHECK_EQ(GetFileType(file), FILE_TYPE_DISK);
    /* Ten bytes less three gives position 7. Going back eight from there would reach -1, which is
       refused and must leave the position at 7, so the read finds three bytes. */
    CHECK_ERROR(SetFilePointer(file, -3, NULL, FILE_END), 7, ERROR_SUCCESS);
    CHECK_ERROR(SetFilePointer(file, -8, NULL, FILE_CURRENT), INVALID_SET_FILE_POINTER, ERROR_NEGATIVE_SEEK);
    char text[8] = {0};
    DWORD count = 0;
    CHECK(ReadFile(file, text, sizeof text, &count, NULL) && count == 3);
    CHECK_TEXT(text, "789");

    LONG high = 1;
    /* The two halves make 0x1FFFFFFFF. Its low half looks just like the failure value, so only the
       last error tells success. */
    CHECK_ERROR(SetFilePointer(file, -1, &high, FILE_BEGIN), 0xFFFFFFFF, ERROR_SUCCESS);
    /* One step further is 0x200000000: the low half returned is 0 and the high half is 2. */
    CHECK_EQ(SetFilePointer(file, 1, (high = 0, &high), FILE_CURRENT), 0);
    CHECK_EQ(high, 2);

    SetFilePointer(file, 4, NULL, FILE_BEGIN);
    CHECK(SetEndOfFile(file) && FlushFileBuffers(file));
    CHECK_EQ(GetFileSize(file, &count), 4);
    CHECK_EQ(count, 0);
    CHECK(CloseHandle(file));
    CHECK_ERROR(ReadFile(file, text, 1, &count, NULL), FALSE, ERROR_INVALID_HANDLE);
    CHECK_ERROR(CloseHandle(file), FALSE, ERROR_INVALID_HANDLE);
}

static void CheckFolders(void) {
    CHECK(CreateDirectoryA("Plans", NULL));
    CHECK_ERROR(CreateDirectoryA("plans", NULL), FALSE, ERROR_ALREADY_EXISTS);
    WriteAndClose(Open("plans\\b.pln", GENERIC_WRITE, CREATE_NEW), "plan");
    CHECK(CopyFileA("plans/B.PLN", "plans\\A.pln", TRUE));
    /* TRUE forbids overwriting, and the existing copy must be found although its name differs in
       case. */
    CHECK_ERROR(CopyFileA("plans\\b.pln", "plans\\a.pln", TRUE), FALSE, ERROR_FILE_EXISTS);
    CHECK_TEXT(ListingOf("plans\\*.*"), ". .. A.pln b.pln ");
    CHECK_EQ(GetFileAttributesA("plans"), FILE_ATTRIBUTE_DIRECTORY);

    WIN32_FIND_DATAA found;
    /* Fills the structure with a pattern, so that fields which the search leaves unset do not pass
       for zeros. */
    memset(&found, 0xEE, sizeof found);
    HANDLE search = FindFirstFileA("plans\\?.PLN", &found);
    CHECK(found.dwFileAttributes == FILE_ATTRIBUTE_ARCHIVE && found.cAlternateFileName[0] == '\0');
    CHECK(found.nFileSizeLow == 4 && found.nFileSizeHigh == 0);
    SYSTEMTIME written;
    CHECK(FileTimeToSystemTime(&found.ftLastWriteTime, &written) && written.wYear >= 2020);
    /* A search handle is not closed like a file's. The refused attempt must leave it open for
       FindClose. */
    CHECK_ERROR(CloseHandle(search), FALSE, ERROR_INVALID_HANDLE);
    CHECK(FindClose(search));
    CHECK_ERROR(FindFirstFileA("plans\\*.sav", &found), INVALID_HANDLE_VALUE, ERROR_FILE_NOT_FOUND);

    CHECK_ERROR(RemoveDirectoryA("plans"), FALSE, ERROR_DIR_NOT_EMPTY);
    CHECK(DeleteFileA("plans\\a.pln") && DeleteFileA("plans\\b.pln") && RemoveDirectoryA("plans"));
    /* With the folder gone the error names the path, not the file as in the search above. */
    CHECK_ERROR(GetFileAttributesA("plans\\a.pln"), INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND);
}

static void CheckNames(void) {
    char path[MAX_PATH] = "untouched";
    char* name = NULL;
    /* The full path has 8 characters. A buffer of 8 has no room for the terminator, so the answer
       is the size needed, 9, and the buffer stays untouched; with 9 the answer is the length, 8. */
    CHECK_EQ(GetFullPathNameA("z:/a/./b/../c.d", 8, path, &name), 9);
    CHECK_TEXT(path, "untouched");
    CHECK_EQ(GetFullPathNameA("z:/a/./b/../c.d", 9, path, &name), 8);
    CHECK_TEXT(path, "Z:\\a\\c.d");
    CHECK_TEXT(name, "c.d");
    GetFullPathNameA("\\a\\", sizeof path, path, &name);
    /* A path that ends in a separator has no file part. */
    CHECK(name == NULL);

    const DWORD length = GetCurrentDirectoryA(sizeof path, path);
    /* The buffer is one byte short, so the call returns the size needed. The next check still
       reads the path from the first call. */
    CHECK_EQ(GetCurrentDirectoryA(length, path), length + 1);
    CHECK_TEXT(strrchr(path, '\\'), "\\Vantral");
    GetSystemDirectoryA(path, sizeof path);
    /* The system folder must lie below the current one, so skipping the current folder's length
       leaves the rest. */
    CHECK_TEXT(path + length, "\\windows\\system32");

    DWORD longestName = 0;
    CHECK(GetVolumeInformationA("Z:\\", NULL, 0, NULL, &longestName, NULL, path, sizeof path));
    CHECK_EQ(longestName, 255);
    CHECK_TEXT(path, "NTFS");
    CHECK_ERROR(GetVolumeInformationA("D:\\", NULL, 0, NULL, NULL, NULL, NULL, 0), FALSE,
                ERROR_PATH_NOT_FOUND);

    CHECK(strstr(ContentOf("C:\\nowhere\\CONSTANTS.TXT"), "WalkingSpeed"));
}

void CheckFiles(void) {
    CheckDispositions();
    CheckPositions();
    CheckFolders();
    CheckNames();
}
