/*
 * Reads and writes files in one go, and loads pictures straight into DirectDraw surfaces. A
 * missing file is an ordinary result for the readers, which give 0 or null. LoadPicture needs the
 * display to be started, as it gets its surface from CreatePicture.
 */
#include "tests/standin/game/files.h"

#include "tests/standin/game/display.h"
#include "tests/standin/lib/guest.h"

/* Matches the 32 bytes at the start of the file, so the order and size of the fields must stay. */
typedef struct {
    uint32_t version, width, height, unused, channelBits[4];
} RsbHeader;

static HANDLE OpenForReading(const char* name) {
    return CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
}

/* Near the end of the file the count can be less than the size asked for. */
static size_t Read(HANDLE file, void* buffer, size_t size) {
    DWORD count = 0;
    CHECK(ReadFile(file, buffer, size, &count, NULL));
    return count;
}

size_t ReadWholeFile(const char* name, void* buffer, size_t size) {
    HANDLE file = OpenForReading(name);
    if (file == INVALID_HANDLE_VALUE) {
        return 0;
    }
    const size_t count = Read(file, buffer, size);
    CloseHandle(file);
    return count;
}

void WriteWholeFile(const char* name, const void* data, size_t size) {
    HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    DWORD count = 0;
    CHECK(WriteFile(file, data, size, &count, NULL));
    CloseHandle(file);
}

IDirectDrawSurface* LoadPicture(const char* name) {
    HANDLE file = OpenForReading(name);
    if (file == INVALID_HANDLE_VALUE) {
        return NULL;
    }
    RsbHeader header;
    Read(file, &header, sizeof header);
    IDirectDrawSurface* picture = CreatePicture(header.width, header.height);
    DDSURFACEDESC locked = {.dwSize = sizeof locked};
    CHECK_EQ(IDirectDrawSurface_Lock(picture, NULL, &locked, DDLOCK_WAIT, NULL), DD_OK);
    for (uint32_t row = 0; row < header.height; ++row) {
        /* The file's rows are packed, while the surface's lie lPitch bytes apart, which may be
           more than the width needs. The pixels are copied unconverted, so they must already be in
           the display's 16-bit format. */
        Read(file, (char*)locked.lpSurface + row * locked.lPitch, header.width * sizeof(uint16_t));
    }
    IDirectDrawSurface_Unlock(picture, NULL);
    CloseHandle(file);
    return picture;
}
