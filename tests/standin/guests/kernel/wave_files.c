// Copies a wave file chunk by chunk through mmio, and swaps sounds out as the game does.
#include <stdlib.h>

#include "tests/standin/guests/kernel/checks.h"

#define WAVE_TYPE mmioFOURCC('W', 'A', 'V', 'E')

// The search runs forward from the current position, so chunks have to be asked for in the order
// they have in the file.
static void CopyChunk(HMMIO source, const MMCKINFO* riff, HMMIO target, FOURCC id) {
    MMCKINFO from = {.ckid = id};
    MMCKINFO to = {.ckid = id};
    CHECK_EQ(mmioDescend(source, &from, riff, MMIO_FINDCHUNK), 0);
    // The size is still 0 here. Ascending later writes the real one into the header and clears the
    // dirty flag, which the last check confirms.
    CHECK_EQ(mmioCreateChunk(target, &to, 0), 0);
    char* data = malloc(from.cksize);
    CHECK_EQ(mmioRead(source, data, from.cksize), from.cksize);
    CHECK_EQ(mmioWrite(target, data, from.cksize), from.cksize);
    // Also steps over the pad byte after a chunk of odd size, so the next search starts on a
    // header.
    CHECK_EQ(mmioAscend(source, &from, 0), 0);
    CHECK_EQ(mmioAscend(target, &to, 0), 0);
    CHECK(to.cksize == from.cksize && to.dwFlags == 0);
}

static void CopyWave(char* from, char* to) {
    HMMIO source = mmioOpenA(from, NULL, MMIO_READ | MMIO_ALLOCBUF);
    HMMIO target = mmioOpenA(to, NULL, MMIO_CREATE | MMIO_WRITE);
    MMCKINFO riff = {.fccType = WAVE_TYPE};
    MMCKINFO newRiff = {.fccType = WAVE_TYPE};
    CHECK_EQ(mmioDescend(source, &riff, NULL, MMIO_FINDRIFF), 0);
    CHECK_EQ(mmioCreateChunk(target, &newRiff, MMIO_CREATERIFF), 0);

    MMCKINFO missing = {.ckid = mmioFOURCC('c', 'u', 'e', ' ')};
    // The failed search must put the position back, or the format chunk could not be found below.
    CHECK_EQ(mmioDescend(source, &missing, &riff, MMIO_FINDCHUNK), MMIOERR_CHUNKNOTFOUND);
    CHECK_EQ(mmioCreateChunk(source, &missing, 0), MMIOERR_CANNOTWRITE);
    CHECK_EQ(mmioWrite(source, "x", 1), -1);

    CopyChunk(source, &riff, target, mmioFOURCC('f', 'm', 't', ' '));
    CopyChunk(source, &riff, target, mmioFOURCC('d', 'a', 't', 'a'));
    // Comes after both inner chunks, because the outer size has to cover them.
    CHECK_EQ(mmioAscend(target, &newRiff, 0), 0);
    CHECK_EQ(mmioClose(source, 0) | mmioClose(target, 0), 0);
    CHECK_EQ(mmioClose(source, 0), MMSYSERR_INVALHANDLE);
}

// In 32 bits the first chunk would end where it begins.
static void CheckEndlessChunk(void) {
    // The size bytes read as 0xFFFFFFF8. Added to the 8 bytes of the header, that is 2^32, which
    // wraps to 0.
    WriteAndClose(Open("endless.wav", GENERIC_WRITE, CREATE_ALWAYS), "junk\xF8\xFF\xFF\xFF....");
    MMCKINFO chunk = {.ckid = mmioFOURCC('d', 'a', 't', 'a')};
    HMMIO file = mmioOpenA("endless.wav", NULL, MMIO_READ);
    // With a wrapped end the search would meet the same chunk again and again.
    CHECK_EQ(mmioDescend(file, &chunk, NULL, MMIO_FINDCHUNK), MMIOERR_CHUNKNOTFOUND);
    // Without a search flag this takes the chunk at the current position, so it also shows that
    // the failed search went back to the start.
    CHECK(mmioDescend(file, &chunk, NULL, 0) == 0 && chunk.cksize == 0xFFFFFFF8);
}

static void CheckRequests(void) {
    MMIOINFO info = {0};
    CHECK(mmioOpenA("missing.wav", &info, MMIO_READ) == NULL && info.wErrorRet == MMIOERR_FILENOTFOUND);
    CHECK(mmioOpenA("no\\such.wav", &info, MMIO_CREATE) == NULL && info.wErrorRet == MMIOERR_CANNOTOPEN);
    // The call before left an error in info, so the 0 shows that it was reset.
    CHECK(mmioOpenA("missing.wav", &info, MMIO_EXIST) == NULL && info.wErrorRet == 0);
    char name[128] = "\\a\\..\\b.wav";
    // Rewrites the name in place as a full path, adding the drive and resolving "..", so the array
    // must be writable and have room to grow.
    CHECK_EQ(mmioOpenA(name, NULL, MMIO_PARSE), TRUE);
    CHECK_TEXT(name, "Z:\\b.wav");
    info.pchBuffer = name;
    // The same file opens without trouble elsewhere, so it is the buffer pointer in info that gets
    // the request refused.
    CHECK(mmioOpenA("plain.wav", &info, MMIO_READ) == NULL && info.wErrorRet == MMIOERR_INVALIDFILE);
}

static void SwapOut(void) {
    char first[128] = "C:game_01 and more";
    char second[128] = "";
    // The temporary name replaces the text in the array.
    CHECK_EQ(mmioOpenA(first, NULL, MMIO_GETTEMP), 0);
    CHECK_EQ(mmioOpenA(second, NULL, MMIO_GETTEMP), 0);
    // Only the part after the last backslash is reported, which leaves the directory out.
    Report("%s\n%s", strrchr(first, '\\') + 1, strrchr(second, '\\') + 1);
    CopyWave("plain.wav", first);
    // Nothing has been written to the second name, so asking for it must have created the file.
    CHECK_EQ(mmioOpenA(second, NULL, MMIO_EXIST), TRUE);
    CHECK_EQ(mmioOpenA(second, NULL, MMIO_DELETE), TRUE);
    CHECK_EQ(mmioOpenA(second, NULL, MMIO_DELETE), MMIOERR_FILENOTFOUND);
}

int GuestMain(void) {
    CopyWave("plain.wav", "plain copy.wav");
    CopyWave("annotated.wav", "annotated copy.wav");
    CheckEndlessChunk();
    CheckRequests();
    SwapOut();
    // Ends the process with code 3 instead of returning 0.
    if (HasArgument("terminate")) {
        TerminateProcess(GetCurrentProcess(), 3);
    }
    return 0;
}
