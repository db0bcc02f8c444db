// Imports the voice codec by ordinal, as the game does, and reports what answers.
#include "tests/standin/guests/kernel/checks.h"

// The blocks are untyped here; GuestMain lays them out as arrays of 32-bit words, so word n lies
// at byte offset 4 * n.
DECLSPEC_IMPORT uint16_t WINAPI VoiceInit(uint32_t* handle, void* block);
DECLSPEC_IMPORT uint16_t WINAPI VoiceCleanup(uint32_t* handle);
DECLSPEC_IMPORT uint16_t WINAPI VoiceCodecInfo(uint32_t handle, uint32_t index, void* info);
DECLSPEC_IMPORT uint16_t WINAPI VoiceCmpInit(void* converter);
DECLSPEC_IMPORT uint16_t WINAPI VoiceCmpEnd(void* converter);
DECLSPEC_IMPORT uint16_t WINAPI VoiceCmpConvert(void* converter);
DECLSPEC_IMPORT uint16_t WINAPI VoiceDcmpInit(void* converter);
DECLSPEC_IMPORT uint16_t WINAPI VoiceDcmpEnd(void* converter);
DECLSPEC_IMPORT uint16_t WINAPI VoiceDcmpConvert(void* converter);

static void CheckModule(HMODULE codec) {
    // Neither case nor the extension matters, so this finds the module already loaded and adds a
    // reference to it.
    CHECK(LoadLibraryA("vct32150.DLL") == codec);
    CHECK(GetProcAddress(codec, "Init") == GetProcAddress(codec, MAKEINTRESOURCEA(100)));
    CHECK((void*)GetProcAddress(codec, "Init") == (void*)VoiceInit);
    CHECK_ERROR(GetProcAddress(codec, "Forwarded"), NULL, ERROR_PROC_NOT_FOUND);
    // Gives back the reference taken by LoadLibraryA. The module has to stay, because the guest's
    // own imports hold it.
    CHECK(FreeLibrary(codec) && GetModuleHandleA("vct32150") == codec);
}

int GuestMain(void) {
    // Init accepts the block only when its first word is 98.
    static uint32_t block[25] = {98};
    static uint32_t info[256];
    static uint32_t converter[31];
    uint32_t handle = 0;
    const int initStatus = VoiceInit(&handle, block);
    const int infoStatus = VoiceCodecInfo(handle, 1, info);
    // Word 8 is byte offset 32, where Init puts the number of codecs, and word 89 is offset 356,
    // where CodecInfo puts the bit rate.
    Report("init %d, %u codecs, info %d, %u bit/s", initStatus, block[8], infoStatus, info[89]);

    HMODULE codec = GetModuleHandleA("vct32150");
    if (codec != NULL) {
        CheckModule(codec);
    } else {
        CHECK_ERROR(LoadLibraryA("vct32150.dll"), NULL, ERROR_MOD_NOT_FOUND);
        // With no module loaded the imports can still be called, and the three statuses must add
        // up to 3.
        CHECK_EQ(VoiceCmpInit(converter) + VoiceCmpConvert(converter) + VoiceCmpEnd(converter), 3);
        CHECK_EQ(VoiceDcmpInit(converter) + VoiceDcmpConvert(converter) + VoiceDcmpEnd(converter), 3);
    }
    return VoiceCleanup(&handle);
}
