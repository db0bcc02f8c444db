// The film library as the game uses it. The cross-compiler has no header for it.
#pragma once

#include <windows.h>

// The library fills this, so the offsets must match its own. Five DWORDs and the 864 bytes put
// frameNumber at offset 884.
typedef struct {
    DWORD version, width, height, frames, msPerFrame;
    BYTE unused[864];
    DWORD frameNumber;
} Smack;

#define SMACK_BUFFER_565 0xC0000000
#define SMACK_NORMAL_VOLUME 32768
#define SMACK_CENTRE 32768

// WINAPI functions remove their own arguments from the stack on 32-bit x86. The parameters
// declared here must therefore agree with the library's in number and size, or the caller's stack
// is off after the call.
DECLSPEC_IMPORT Smack* WINAPI SmackOpen(const char* name, DWORD flags, DWORD extraBuffer);
DECLSPEC_IMPORT void WINAPI SmackClose(Smack* film);
DECLSPEC_IMPORT DWORD WINAPI SmackWait(Smack* film);
DECLSPEC_IMPORT void WINAPI SmackToBuffer(Smack* film, DWORD left, DWORD top, DWORD pitch, DWORD rows,
                                          void* buffer, DWORD flags);
DECLSPEC_IMPORT DWORD WINAPI SmackDoFrame(Smack* film);
DECLSPEC_IMPORT DWORD WINAPI SmackToBufferRect(Smack* film, DWORD surface);
DECLSPEC_IMPORT void WINAPI SmackNextFrame(Smack* film);
DECLSPEC_IMPORT void WINAPI SmackVolumePan(Smack* film, DWORD tracks, DWORD volume, DWORD pan);
DECLSPEC_IMPORT DWORD WINAPI SmackSoundUseDirectSound(void* directSound);
