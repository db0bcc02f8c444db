/*
 * Plays endless sound from a looping DirectSound buffer split into four quarters, with an event at
 * the last byte of each. SoundStreamStart fills the whole buffer from the caller's source, then
 * starts a thread that waits for the quarters' events in turn and overwrites the quarter just
 * played. From then on the source runs on that thread, not on the caller's. One more event fires
 * when the buffer stops and ends the thread, which SoundStreamEnd waits for before it frees what
 * the thread uses.
 */
#include "tests/standin/game/sound_stream.h"

#include <stdlib.h>

#include "tests/standin/lib/guest.h"

// A quarter is a fifth of a second: 22050 / 5 = 4410 samples, or 8820 bytes, so the buffer holds
// 35280 bytes.
enum { kQuarters = 4, kQuarterBytes = kStreamRate / 5 * sizeof(short), kStopped = kQuarters };

struct SoundStream {
    IDirectSoundBuffer* buffer;
    SampleSource source;
    HANDLE events[kQuarters + 1];  // One for the end of each quarter, and one for the stop.
    HANDLE thread;
};

static void Refill(SoundStream* stream, DWORD quarter) {
    void* samples;
    DWORD bytes;
    // A quarter never wraps round the buffer's end, so the lock's second part is not asked for.
    if (CHECK_EQ(IDirectSoundBuffer_Lock(stream->buffer, quarter * kQuarterBytes, kQuarterBytes, &samples,
                                         &bytes, NULL, NULL, 0),
                 DS_OK)) {
        stream->source(samples, bytes / sizeof(short));
        IDirectSoundBuffer_Unlock(stream->buffer, samples, bytes, NULL, 0);
    }
}

static DWORD WINAPI KeepFilled(void* argument) {
    SoundStream* stream = argument;
    for (DWORD quarter = 0;; quarter = (quarter + 1) % kQuarters) {
        // The stop comes first because the wait reports the lowest signalled index, so it wins
        // over a quarter that ended too.
        const HANDLE awaited[] = {stream->events[kStopped], stream->events[quarter]};
        if (WaitForMultipleObjects(COUNT_OF(awaited), awaited, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) {
            return 0;
        }
        Refill(stream, quarter);
    }
}

static void AskForNotifications(SoundStream* stream) {
    DSBPOSITIONNOTIFY positions[COUNT_OF(stream->events)];
    for (DWORD index = 0; index < COUNT_OF(positions); ++index) {
        stream->events[index] = CreateEventA(NULL, FALSE, FALSE, NULL);
        const DWORD offset = index == kStopped ? DSBPN_OFFSETSTOP : (index + 1) * kQuarterBytes - 1;
        positions[index] = (DSBPOSITIONNOTIFY){offset, stream->events[index]};
    }
    IDirectSoundNotify* notify;
    if (CHECK_EQ(IDirectSoundBuffer_QueryInterface(stream->buffer, &IID_IDirectSoundNotify, (void**)&notify),
                 DS_OK)) {
        CHECK_EQ(IDirectSoundNotify_SetNotificationPositions(notify, COUNT_OF(positions), positions), DS_OK);
        IDirectSoundNotify_Release(notify);
    }
}

SoundStream* SoundStreamStart(IDirectSound* directSound, SampleSource source) {
    WAVEFORMATEX format = {WAVE_FORMAT_PCM, 1, kStreamRate, kStreamRate * sizeof(short), sizeof(short), 16};
    const DSBUFFERDESC description = {sizeof(DSBUFFERDESC1), DSBCAPS_CTRLPOSITIONNOTIFY,
                                      kQuarters * kQuarterBytes, 0, &format};
    SoundStream* stream = malloc(sizeof *stream);
    stream->source = source;
    CHECK_EQ(IDirectSound_CreateSoundBuffer(directSound, &description, &stream->buffer, NULL), DS_OK);
    // Positions can be set only while the buffer is not playing, and the thread needs the events.
    AskForNotifications(stream);
    for (DWORD quarter = 0; quarter < kQuarters; ++quarter) {
        Refill(stream, quarter);
    }
    DWORD threadId;
    stream->thread = CreateThread(NULL, 0, KeepFilled, stream, 0, &threadId);
    IDirectSoundBuffer_Play(stream->buffer, 0, 0, DSBPLAY_LOOPING);
    return stream;
}

void SoundStreamEnd(SoundStream* stream) {
    IDirectSoundBuffer_Stop(stream->buffer);
    WaitForSingleObject(stream->thread, INFINITE);
    CloseHandle(stream->thread);
    IDirectSoundBuffer_Release(stream->buffer);
    for (DWORD index = 0; index < COUNT_OF(stream->events); ++index) {
        CloseHandle(stream->events[index]);
    }
    free(stream);
}
