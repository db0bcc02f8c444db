/*
 * Plays three kinds of sound: effects from wave files, a generated wind and CD music. AudioStart
 * comes first, since it makes the DirectSound object that the effects and the wind share, fills
 * one buffer for each effect and tries to open the CD drive. The music keeps itself going:
 * MusicStart asks MCI to notify the window, and that message, handed to MusicNotified, starts the
 * next track.
 */
#include "tests/standin/game/audio.h"

#include <mmsystem.h>

#include "tests/standin/game/sound_stream.h"
#include "tests/standin/lib/guest.h"

enum { kFirstAudioTrack = 2 };

static const struct {
    char* file;
    // Up to this distance the effect has its full volume. Beyond it DirectSound's default roll-off
    // halves the volume with each doubling, so the explosion is full at 10 m and half at 20 m.
    float fullVolumeMetres;
} effectTable[kEffectCount] = {
    [kEffectClick] = {"data\\sound\\click.wav", 1},
    [kEffectShot] = {"data\\sound\\c_sb_shot.wav", 2},
    [kEffectExplosion] = {"data\\sound\\c_ex_blast.wav", 10},
};

static HWND notifyWindow;
static IDirectSound* directSound;
static IDirectSoundBuffer* effects[kEffectCount];
static SoundStream* wind;
static MCIDEVICEID cdDrive;
static DWORD track;

static bool FindChunk(HMMIO file, FOURCC name, MMCKINFO* chunk, const MMCKINFO* parent) {
    chunk->ckid = name;
    return CHECK_EQ(mmioDescend(file, chunk, parent, MMIO_FINDCHUNK), MMSYSERR_NOERROR);
}

static IDirectSoundBuffer* ReadWave(HMMIO file) {
    MMCKINFO wave = {.fccType = mmioFOURCC('W', 'A', 'V', 'E')};
    MMCKINFO chunk;
    WAVEFORMATEX format = {0};
    if (!CHECK_EQ(mmioDescend(file, &wave, NULL, MMIO_FINDRIFF), MMSYSERR_NOERROR) ||
        !FindChunk(file, mmioFOURCC('f', 'm', 't', ' '), &chunk, &wave)) {
        return NULL;
    }
    // PCMWAVEFORMAT lacks the cbSize that ends WAVEFORMATEX, so that field keeps the zero of the
    // initialiser.
    mmioRead(file, (HPSTR)&format, sizeof(PCMWAVEFORMAT));
    // Leaves the format chunk, so that the search for the samples starts at the chunk after it.
    mmioAscend(file, &chunk, 0);
    if (!FindChunk(file, mmioFOURCC('d', 'a', 't', 'a'), &chunk, &wave)) {
        return NULL;
    }

    const DSBUFFERDESC description = {sizeof(DSBUFFERDESC1), DSBCAPS_CTRL3D, chunk.cksize, 0, &format};
    IDirectSoundBuffer* buffer = NULL;
    void* samples;
    DWORD bytes;
    if (CHECK_EQ(IDirectSound_CreateSoundBuffer(directSound, &description, &buffer, NULL), DS_OK) &&
        CHECK_EQ(IDirectSoundBuffer_Lock(buffer, 0, 0, &samples, &bytes, NULL, NULL, DSBLOCK_ENTIREBUFFER),
                 DS_OK)) {
        CHECK_EQ(mmioRead(file, samples, bytes), bytes);
        IDirectSoundBuffer_Unlock(buffer, samples, bytes, NULL, 0);
    }
    return buffer;
}

// The player may have switched the music off, and then there is no drive.
static void OpenCdDrive(void) {
    MCI_OPEN_PARMSA open = {.lpstrDeviceType = "cdaudio"};
    if (mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE, (DWORD_PTR)&open) == 0) {
        cdDrive = open.wDeviceID;
        MCI_SET_PARMS set = {.dwTimeFormat = MCI_FORMAT_TMSF};
        // MusicStart gives its position as a track number, which needs this time format.
        mciSendCommandA(cdDrive, MCI_SET, MCI_SET_TIME_FORMAT, (DWORD_PTR)&set);
    }
}

void AudioStart(HWND window) {
    notifyWindow = window;
    CHECK_EQ(DirectSoundCreate(NULL, &directSound, NULL), DS_OK);
    IDirectSound_SetCooperativeLevel(directSound, window, DSSCL_PRIORITY);
    for (int effect = 0; effect < kEffectCount; ++effect) {
        HMMIO file = mmioOpenA(effectTable[effect].file, NULL, MMIO_READ | MMIO_ALLOCBUF);
        if (CHECK(file)) {
            effects[effect] = ReadWave(file);
            mmioClose(file, 0);
        }
    }
    OpenCdDrive();
}

void AudioEnd(void) {
    mciSendCommandA(cdDrive, MCI_CLOSE, 0, 0);
    // The wind was started on directSound, so it ends before that object is released.
    SetWind(false);
    for (int effect = 0; effect < kEffectCount; ++effect) {
        IDirectSoundBuffer_Release(effects[effect]);
    }
    IDirectSound_Release(directSound);
}

void PlayEffect(Effect effect, float metres) {
    IDirectSound3DBuffer* placed;
    if (CHECK_EQ(
            IDirectSoundBuffer_QueryInterface(effects[effect], &IID_IDirectSound3DBuffer, (void**)&placed),
            DS_OK)) {
        IDirectSound3DBuffer_SetMinDistance(placed, effectTable[effect].fullVolumeMetres, DS3D_IMMEDIATE);
        IDirectSound3DBuffer_SetPosition(placed, 0, 0, metres, DS3D_IMMEDIATE);
        IDirectSound3DBuffer_Release(placed);
    }
    // Play on a buffer that is still sounding just carries on, so a repeated effect is rewound
    // first.
    IDirectSoundBuffer_SetCurrentPosition(effects[effect], 0);
    IDirectSoundBuffer_Play(effects[effect], 0, 0, 0);
}

// Noise with its high notes taken away.
static void MakeWind(short* samples, int count) {
    static DWORD noise = 1;
    static int level;
    for (int index = 0; index < count; ++index) {
        // The unsigned product wraps at 32 bits. The shift keeps its top 13 as a signed value from
        // -4096 to 4095, and level goes a sixteenth of the way there: from 0 towards 1600 it moves
        // to 100. Both statics outlive the call, so the next buffer carries on without a jump.
        noise = noise * 1664525 + 1013904223;
        level += (((int)noise >> 19) - level) / 16;
        samples[index] = level;
    }
}

void SetWind(bool blowing) {
    if (blowing && !wind) {
        wind = SoundStreamStart(directSound, MakeWind);
    } else if (!blowing && wind) {
        SoundStreamEnd(wind);
        wind = NULL;
    }
}

static DWORD CdStatus(DWORD item) {
    MCI_STATUS_PARMS status = {.dwItem = item};
    mciSendCommandA(cdDrive, MCI_STATUS, MCI_STATUS_ITEM, (DWORD_PTR)&status);
    // Without a drive the command fails and this stays 0, which is not MCI_MODE_STOP, so
    // MusicStart does nothing.
    return status.dwReturn;
}

void MusicStart(void) {
    if (CdStatus(MCI_STATUS_MODE) != MCI_MODE_STOP) {
        return;
    }
    // On a disc of 4 tracks this gives 2, 3, 4 and then 2 again. The initial 0 counts as out of
    // range.
    track = track >= kFirstAudioTrack && track < CdStatus(MCI_STATUS_NUMBER_OF_TRACKS) ? track + 1
                                                                                       : kFirstAudioTrack;
    MCI_PLAY_PARMS play = {(DWORD_PTR)notifyWindow, MCI_MAKE_TMSF(track, 0, 0, 0)};
    mciSendCommandA(cdDrive, MCI_PLAY, MCI_FROM | MCI_NOTIFY, (DWORD_PTR)&play);
}

void MusicNotified(WPARAM outcome) {
    Report("music: track %lu %s", track, outcome == MCI_NOTIFY_SUCCESSFUL ? "ended" : "aborted");
    // An aborted track starts nothing, so music that was stopped stays off.
    if (outcome == MCI_NOTIFY_SUCCESSFUL) {
        MusicStart();
    }
}
