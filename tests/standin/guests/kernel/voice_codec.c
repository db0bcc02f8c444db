// A DLL with the voice codec's interface. It keeps the first bytes of its input and decodes to a constant.
// Its preferred address is the game's own, so it only works once it has been relocated.
#include <stdint.h>
#include <windows.h>

// kHandle is the one value that Init gives out, and the other functions compare against it.
enum { kHandle = 0xC0DEC, kCodecId = 77, kBytesPerFrame = 7, kDecodedByte = 1 };

// Reaches a field by its byte offset. Offsets such as 338 are not multiples of 4, so an ordinary
// struct would not match this layout.
#define FIELD(type, block, offset) (*(type*)((char*)(block) + (offset)))

static const uint32_t bitRates[] = {8000, 2400};
// A stored address has to be adjusted when the module is relocated. Being volatile, it is really
// loaded from memory, so CodecInfo finds the rates only if that was done.
static const uint32_t* volatile codecTable = bitRates;

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* reserved) {
    char path[MAX_PATH];
    // Every reason but process attach is recorded as "detached".
    SetEnvironmentVariableA("CODEC", reason == DLL_PROCESS_ATTACH ? "attached" : "detached");
    return GetModuleFileNameA(instance, path, sizeof path) != 0 && reserved == NULL;
}

static BOOL HasPlugIn(void) {
    static const char mask[] = "\\*.VXP";
    char pattern[MAX_PATH];
    // The returned length leaves out the terminator, so end points at it and the mask is written
    // over it.
    char* end = pattern + GetWindowsDirectoryA(pattern, sizeof pattern);
    // sizeof counts the mask's terminator too, which ends the whole pattern.
    for (size_t index = 0; index < sizeof mask; ++index) {
        end[index] = mask[index];
    }
    WIN32_FIND_DATAA found;
    // With no match there is no valid search handle and FindClose fails, so its result doubles as
    // the answer.
    return FindClose(FindFirstFileA(pattern, &found));
}

uint16_t WINAPI Init(uint32_t* handle, void* block) {
    *handle = kHandle;
    FIELD(uint16_t, block, 32) = HasPlugIn() ? 2 : 0;
    // The handle and the codec count are written even when the block is refused with 9.
    return FIELD(uint32_t, block, 0) == 98 ? 0 : 9;
}

uint16_t WINAPI Cleanup(const uint32_t* handle) { return *handle != kHandle; }

uint16_t WINAPI CodecInfo(uint32_t handle, uint32_t index, void* info) {
    // Index 1 gives codec 77 at 2400 and index 0 gives 76 at 8000. The index must stay below 2,
    // the length of bitRates.
    FIELD(uint32_t, info, 0) = kCodecId - 1 + index;
    FIELD(float, info, 338) = 22.5F;
    FIELD(uint32_t, info, 352) = 54;
    FIELD(uint32_t, info, 356) = codecTable[index];
    return handle != kHandle;
}

// Returns 0 when every field matches and 1 otherwise. pcmStream is the byte offset of the stream
// description, 16 for compressing and 42 for decompressing.
static uint16_t Start(void* converter, int pcmStream) {
    FIELD(const void*, converter, 92) = bitRates;
    return !(FIELD(uint16_t, converter, 0) == 124 && FIELD(uint32_t, converter, 2) == kHandle &&
             FIELD(uint32_t, converter, 106) == kCodecId &&
             FIELD(uint32_t, converter, pcmStream) == 0x20200 &&
             FIELD(uint16_t, converter, pcmStream + 24) == 1);
}

uint16_t WINAPI StartCompressor(void* converter) { return Start(converter, 16); }
uint16_t WINAPI StartDecompressor(void* converter) { return Start(converter, 42); }
uint16_t WINAPI EndCompressor(void* converter) { return converter == NULL; }
uint16_t WINAPI EndDecompressor(void* converter) { return converter == NULL; }

// Copies as many bytes as the length at offset 50 says, then stores that count at 54. A length
// that is not a whole number of frames is still copied but gives a nonzero status: 14 returns 0
// and 15 returns 1.
uint16_t WINAPI Compress(void* converter) {
    const uint32_t length = FIELD(uint32_t, converter, 50);
    for (uint32_t index = 0; index < length; ++index) {
        FIELD(uint8_t*, converter, 46)[index] = FIELD(uint8_t*, converter, 20)[index];
    }
    FIELD(uint32_t, converter, 54) = length;
    return length % kBytesPerFrame;
}

// The input is not read; only the length at offset 50 matters.
uint16_t WINAPI Decompress(void* converter) {
    const uint32_t length = FIELD(uint32_t, converter, 50);
    for (uint32_t index = 0; index < length; ++index) {
        FIELD(uint8_t*, converter, 46)[index] = kDecodedByte;
    }
    FIELD(uint32_t, converter, 54) = length;
    return 0;
}
