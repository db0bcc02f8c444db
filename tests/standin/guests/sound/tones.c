// Plays a tone in several ways, or with "stream" a long triangle wave through a short buffer.
#include "tests/standin/game/sound_stream.h"
#include "tests/standin/lib/guest.h"
#include "tests/standin/lib/maths.h"

enum { kRate = 22050, kPeriod = 50, kToneSamples = 80 * kPeriod, kSilentSamples = 1000, kLevel = 16000 };
enum { kTrianglePeriod = 1000, kTriangleSlope = 20, kStreamedSamples = 2 * kStreamRate };

static IDirectSound* sound;

static IDirectSoundBuffer* CreateTone(void) {
    WAVEFORMATEX format = {WAVE_FORMAT_PCM, 1, kRate, 2 * kRate, 2, 16};
    const DSBUFFERDESC description = {sizeof(DSBUFFERDESC1), DSBCAPS_CTRL3D,
                                      2 * (kToneSamples + kSilentSamples), 0, &format};
    IDirectSoundBuffer* buffer;
    short* samples;
    DWORD bytes;
    IDirectSound_CreateSoundBuffer(sound, &description, &buffer, NULL);
    IDirectSoundBuffer_Lock(buffer, 0, 0, (void**)&samples, &bytes, NULL, NULL, DSBLOCK_ENTIREBUFFER);
    for (int index = 0; index < kToneSamples; ++index) {
        samples[index] = kLevel * Cos(2 * kPi * (index % kPeriod) / kPeriod);
    }
    IDirectSoundBuffer_Unlock(buffer, samples, bytes, NULL, 0);
    return buffer;
}

static void PlayToItsEnd(IDirectSoundBuffer* buffer) {
    IDirectSoundBuffer_Play(buffer, 0, 0, 0);
    for (DWORD status = DSBSTATUS_PLAYING; status != 0; Pause(5)) {
        IDirectSoundBuffer_GetStatus(buffer, &status);
    }
}

static void PlayTones(void) {
    IDirectSoundBuffer* tone = CreateTone();
    PlayToItsEnd(tone);

    IDirectSoundBuffer* duplicate;
    IDirectSound_DuplicateSoundBuffer(sound, tone, &duplicate);
    IDirectSoundBuffer_SetVolume(duplicate, -600);
    IDirectSoundBuffer_SetPan(duplicate, -2000);
    IDirectSoundBuffer_SetFrequency(duplicate, kRate / 2);
    PlayToItsEnd(duplicate);

    IDirectSound3DBuffer* placed;
    IDirectSoundBuffer_QueryInterface(tone, &IID_IDirectSound3DBuffer, (void**)&placed);
    IDirectSound3DBuffer_SetPosition(placed, 4, 0, 0, DS3D_IMMEDIATE);
    PlayToItsEnd(tone);

    IDirectSoundBuffer* primary;
    const DSBUFFERDESC description = {sizeof(DSBUFFERDESC1), DSBCAPS_PRIMARYBUFFER};
    IDirectSound_CreateSoundBuffer(sound, &description, &primary, NULL);
    IDirectSoundBuffer_SetVolume(primary, -2000);
    IDirectSound3DBuffer_SetMode(placed, DS3DMODE_DISABLE, DS3D_IMMEDIATE);
    PlayToItsEnd(tone);
}

static volatile int streamed;

static void MakeTriangle(short* samples, int count) {
    for (int index = 0; index < count; ++index) {
        const int phase = (streamed + index) % kTrianglePeriod;
        samples[index] = kTriangleSlope * min(phase, kTrianglePeriod - phase);
    }
    streamed += count;
}

static void PlayStream(void) {
    SoundStream* stream = SoundStreamStart(sound, MakeTriangle);
    const int filledAhead = streamed;
    while (streamed < filledAhead + kStreamedSamples) {
        Pause(20);
    }
    SoundStreamEnd(stream);
}

int GuestMain(void) {
    CHECK_EQ(DirectSoundCreate(NULL, &sound, NULL), DS_OK);
    if (HasArgument("stream")) {
        PlayStream();
    } else {
        PlayTones();
    }
    return 0;
}
