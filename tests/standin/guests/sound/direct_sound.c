// Calls every method of DirectSound through the cross-compiler's own declarations.
#include "tests/standin/lib/guest.h"

#include <dsound.h>
#include <string.h>

// Demands DS_OK itself, so any other success code fails as well.
#define OK(call) CHECK_EQ(call, DS_OK)
// Compares raw bytes over the size of the first argument, so both must have the same type and
// every member counts, unused ones too.
#define SAME(a, b) CHECK(memcmp(&(a), &(b), sizeof(a)) == 0)

// Created by GuestMain and used by all the checks. Each of them has to leave its reference count
// as it was.
static IDirectSound* sound;
// Two channels of 16 bits make a frame of 4 bytes, and 22050 frames a second make 88200 bytes.
static WAVEFORMATEX stereo16 = {WAVE_FORMAT_PCM, 2, 22050, 88200, 4, 16};

// Passes the size of the shorter, older description, which ends before the 3D algorithm. The
// result goes back unchecked because some callers expect a refusal.
static HRESULT Create(DWORD flags, DWORD bytes, WAVEFORMATEX* format, IDirectSoundBuffer** buffer) {
    const DSBUFFERDESC description = {sizeof(DSBUFFERDESC1), flags, bytes, 0, format};
    return IDirectSound_CreateSoundBuffer(sound, &description, buffer, NULL);
}

// The context pointer decides whether the enumeration goes on: NULL ends it after the first
// device. The default device has no GUID and is reported as 0.
static BOOL CALLBACK ReportDevice(GUID* guid, const char* description, const char* module, void* goOn) {
    Report("device %lx %s (%s)", guid ? guid->Data1 : 0, description, module);
    return goOn != NULL;
}

static void CheckDevice(void) {
    OK(DirectSoundEnumerateA(ReportDevice, NULL));
    OK(DirectSoundEnumerateA(ReportDevice, "go on"));
    OK(DirectSoundCaptureEnumerateA(ReportDevice, "go on"));

    // The last member starts at 1 and is expected to be 0, which shows that GetCaps fills the
    // whole structure.
    DSCAPS caps = {sizeof caps, .dwReserved2 = 1};
    OK(IDirectSound_GetCaps(sound, &caps));
    const DSCAPS expected = {sizeof caps, 0xF1F, 100, 200000, 1};
    SAME(caps, expected);
    DWORD speakers;
    OK(IDirectSound_SetSpeakerConfig(sound, DSSPEAKER_QUAD));
    OK(IDirectSound_GetSpeakerConfig(sound, &speakers));
    // Setting four speakers succeeds, but stereo is still what comes back.
    CHECK_EQ(speakers, DSSPEAKER_STEREO);
    OK(IDirectSound_SetCooperativeLevel(sound, NULL, DSSCL_PRIORITY));
    OK(IDirectSound_Compact(sound));
    CHECK_EQ(IDirectSound_Initialize(sound, NULL), DSERR_ALREADYINITIALIZED);

    void* same;
    // Takes a second reference, and the release below gives it back. The count of 1 left over is
    // GuestMain's.
    OK(IDirectSound_QueryInterface(sound, &IID_IDirectSound, &same));
    CHECK_EQ(IDirectSound_Release(sound), 1);

    // Starts as a valid pointer so that the check can tell whether the failed call cleared it.
    IDirectSoundBuffer* refused = (IDirectSoundBuffer*)sound;
    // One byte less than the smallest description accepted.
    const DSBUFFERDESC tooShort = {sizeof(DSBUFFERDESC1) - 1, 0, 100, 0, &stereo16};
    CHECK(IDirectSound_CreateSoundBuffer(sound, &tooShort, &refused, NULL) == DSERR_INVALIDPARAM && !refused);
    // Three bytes do not hold even one frame of 4.
    CHECK_EQ(Create(0, 3, &stereo16, &refused), DSERR_BADFORMAT);
    // Samples of 24 bits are refused too.
    CHECK_EQ(Create(0, 100, &(WAVEFORMATEX){WAVE_FORMAT_PCM, 1, 22050, 0, 3, 24}, &refused), DSERR_BADFORMAT);
}

// Expects a buffer of 1000 bytes with 4-byte frames, and the pan of -700 that CheckSettings leaves
// behind.
static void CheckLocking(IDirectSoundBuffer* buffer) {
    BYTE *first, *second;
    DWORD firstBytes, secondBytes;
    // 900 + 200 runs past the end at 1000, so the range comes back in two pieces: 100 bytes from
    // offset 900 and 100 from the start.
    OK(IDirectSoundBuffer_Lock(buffer, 900, 200, (void**)&first, &firstBytes, (void**)&second, &secondBytes,
                               0));
    CHECK(first == second + 900 && firstBytes == 100 && secondBytes == 100);
    OK(IDirectSoundBuffer_Unlock(buffer, first, firstBytes, second, secondBytes));
    // The second piece began at offset 0. Its address is kept because the next Lock overwrites the
    // pointer.
    const BYTE* start = second;

    // 403 lies inside a frame and is rounded down to 400. The write cursor of a stopped buffer is
    // at the same place, so the next lock starts there.
    OK(IDirectSoundBuffer_SetCurrentPosition(buffer, 403));
    OK(IDirectSoundBuffer_Lock(buffer, 0, 8, (void**)&first, &firstBytes, (void**)&second, &secondBytes,
                               DSBLOCK_FROMWRITECURSOR));
    // The 8 bytes fit before the end, so the second piece must be empty.
    CHECK(first == start + 400 && firstBytes == 8 && second == NULL && secondBytes == 0);
    // An empty range is refused, and so are a lock and a position at 1000, one past the last byte.
    CHECK_EQ(IDirectSoundBuffer_Lock(buffer, 0, 0, (void**)&first, &firstBytes, NULL, NULL, 0), E_INVALIDARG);
    CHECK_EQ(IDirectSoundBuffer_Lock(buffer, 1000, 1, (void**)&first, &firstBytes, NULL, NULL, 0),
             E_INVALIDARG);
    CHECK_EQ(IDirectSoundBuffer_SetCurrentPosition(buffer, 1000), E_INVALIDARG);

    IDirectSoundBuffer* duplicate;
    // The duplicate shares the samples but has a position of its own: its cursor lock yields the
    // very start, although the original stands at 400. The pan is copied.
    OK(IDirectSound_DuplicateSoundBuffer(sound, buffer, &duplicate));
    OK(IDirectSoundBuffer_Lock(duplicate, 0, 1, (void**)&first, &firstBytes, NULL, NULL,
                               DSBLOCK_FROMWRITECURSOR));
    CHECK(first == start);
    LONG pan;
    OK(IDirectSoundBuffer_GetPan(duplicate, &pan));
    CHECK_EQ(pan, -700);
    // Frees the duplicate alone; CheckBuffer still plays the original, so the shared samples must
    // survive.
    CHECK_EQ(IDirectSoundBuffer_Release(duplicate), 0);
}

// The buffer was created with control over the pan alone, yet volume and frequency are expected to
// be adjustable as well.
static void CheckSettings(IDirectSoundBuffer* buffer) {
    LONG volume;
    DWORD frequency;
    OK(IDirectSoundBuffer_SetVolume(buffer, -300));
    // Left in place at the end, because CheckLocking looks for it in the duplicate.
    OK(IDirectSoundBuffer_SetPan(buffer, -700));
    OK(IDirectSoundBuffer_SetFrequency(buffer, 11025));
    // Volume only attenuates, so 0 is the loudest. Pan ends at 10000 and the lowest frequency is
    // 100. The refused values must leave the earlier settings as they were.
    CHECK_EQ(IDirectSoundBuffer_SetVolume(buffer, 1), E_INVALIDARG);
    CHECK_EQ(IDirectSoundBuffer_SetPan(buffer, 10001), E_INVALIDARG);
    CHECK_EQ(IDirectSoundBuffer_SetFrequency(buffer, 50), E_INVALIDARG);
    OK(IDirectSoundBuffer_GetVolume(buffer, &volume));
    OK(IDirectSoundBuffer_GetFrequency(buffer, &frequency));
    CHECK(volume == -300 && frequency == 11025);
    // Goes back to the rate of the buffer's own format.
    OK(IDirectSoundBuffer_SetFrequency(buffer, DSBFREQUENCY_ORIGINAL));
    OK(IDirectSoundBuffer_GetFrequency(buffer, &frequency));
    CHECK_EQ(frequency, 22050);
}

static void CheckBuffer(void) {
    IDirectSoundBuffer* buffer;
    // 1001 bytes are cut to 1000, a whole number of 4-byte frames, and the request for hardware is
    // answered with a software buffer.
    OK(Create(DSBCAPS_LOCHARDWARE | DSBCAPS_CTRLPAN, 1001, &stereo16, &buffer));
    DSBCAPS caps = {sizeof caps};
    OK(IDirectSoundBuffer_GetCaps(buffer, &caps));
    CHECK(caps.dwFlags == (DSBCAPS_LOCSOFTWARE | DSBCAPS_CTRLPAN) && caps.dwBufferBytes == 1000);
    // A wrong cbSize to start with shows that GetFormat writes the structure up to its last
    // member.
    WAVEFORMATEX format = {.cbSize = 9};
    DWORD written;
    CHECK_EQ(IDirectSoundBuffer_GetFormat(buffer, &format, 15, &written), E_INVALIDARG);
    OK(IDirectSoundBuffer_GetFormat(buffer, &format, 100, NULL));
    CHECK_EQ(written, sizeof format);
    SAME(format, stereo16);
    // A secondary buffer keeps the format it was created with; CheckPrimary shows the primary one
    // accepting a change.
    CHECK_EQ(IDirectSoundBuffer_SetFormat(buffer, &format), DSERR_INVALIDCALL);
    CHECK_EQ(IDirectSoundBuffer_Initialize(buffer, sound, NULL), DSERR_ALREADYINITIALIZED);
    OK(IDirectSoundBuffer_Restore(buffer));
    void* other;
    // Created without DSBCAPS_CTRL3D, so it has no 3D side. The listener is obtained from the
    // primary buffer.
    CHECK_EQ(IDirectSoundBuffer_QueryInterface(buffer, &IID_IDirectSound3DBuffer, &other), E_NOINTERFACE);
    CHECK_EQ(IDirectSoundBuffer_QueryInterface(buffer, &IID_IDirectSound3DListener, &other), E_NOINTERFACE);
    // Another pointer to the same object, so the release that follows leaves one reference and the
    // buffer stays usable.
    OK(IDirectSoundBuffer_QueryInterface(buffer, &IID_IDirectSoundBuffer, &other));
    CHECK_EQ(IDirectSoundBuffer_Release(buffer), 1);

    // Settings come before locking, which relies on the pan set there.
    CheckSettings(buffer);
    CheckLocking(buffer);

    DWORD status, play, write;
    OK(IDirectSoundBuffer_Play(buffer, 0, 0, DSBPLAY_LOOPING));
    OK(IDirectSoundBuffer_GetStatus(buffer, &status));
    CHECK_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    OK(IDirectSoundBuffer_Stop(buffer));
    OK(IDirectSoundBuffer_GetStatus(buffer, &status));
    OK(IDirectSoundBuffer_GetCurrentPosition(buffer, &play, &write));
    // Once stopped, both cursors agree. How far it played depends on timing, so the check asks
    // only for a frame boundary.
    CHECK(status == 0 && play == write && play % 4 == 0);
    // Started again so that the last release happens while the buffer is playing.
    OK(IDirectSoundBuffer_Play(buffer, 0, 0, DSBPLAY_LOOPING));
    CHECK_EQ(IDirectSoundBuffer_Release(buffer), 0);
}

// Takes the listener because deferred settings of a buffer are committed through it.
static void CheckPlacedBuffer(IDirectSound3DListener* listener) {
    IDirectSoundBuffer* buffer;
    IDirectSound3DBuffer* placed;
    OK(Create(DSBCAPS_CTRL3D, 100, &stereo16, &buffer));
    OK(IDirectSoundBuffer_QueryInterface(buffer, &IID_IDirectSound3DBuffer, (void**)&placed));
    // Both interfaces share one count, so the buffer lives on through the 3D pointer until that is
    // released at the end.
    CHECK_EQ(IDirectSoundBuffer_Release(buffer), 1);

    // Members not named are zero. Cones of 360 degrees cover every direction.
    const DS3DBUFFER defaults = {sizeof defaults,           .dwInsideConeAngle = 360,
                                 .dwOutsideConeAngle = 360, .vConeOrientation = {0, 0, 1},
                                 .flMinDistance = 1,        .flMaxDistance = 1e9F};
    // The values all differ, so a setter that stored into the wrong member would show.
    const DS3DBUFFER wanted = {sizeof wanted, {1, 2, 3}, {4, 5, 6}, 7,  8,
                               {9, 10, 11},   -12,       13,        14, DS3DMODE_DISABLE};
    OK(IDirectSound3DBuffer_SetPosition(placed, 1, 2, 3, DS3D_DEFERRED));
    OK(IDirectSound3DBuffer_SetVelocity(placed, 4, 5, 6, DS3D_DEFERRED));
    OK(IDirectSound3DBuffer_SetConeAngles(placed, 7, 8, DS3D_DEFERRED));
    OK(IDirectSound3DBuffer_SetConeOrientation(placed, 9, 10, 11, DS3D_DEFERRED));
    OK(IDirectSound3DBuffer_SetConeOutsideVolume(placed, -12, DS3D_DEFERRED));
    OK(IDirectSound3DBuffer_SetMinDistance(placed, 13, DS3D_DEFERRED));
    OK(IDirectSound3DBuffer_SetMaxDistance(placed, 14, DS3D_DEFERRED));
    OK(IDirectSound3DBuffer_SetMode(placed, DS3DMODE_DISABLE, DS3D_DEFERRED));
    DS3DBUFFER all = {sizeof all};
    // Nothing has been committed yet, so the deferred calls must not show and the defaults still
    // come back.
    OK(IDirectSound3DBuffer_GetAllParameters(placed, &all));
    SAME(all, defaults);
    OK(IDirectSound3DListener_CommitDeferredSettings(listener));
    OK(IDirectSound3DBuffer_GetAllParameters(placed, &all));
    SAME(all, wanted);

    // Immediate settings need no commit. The structure still holds the wanted values here, so each
    // getter below has to replace its own part for the comparison to succeed.
    OK(IDirectSound3DBuffer_SetAllParameters(placed, &defaults, DS3D_IMMEDIATE));
    OK(IDirectSound3DBuffer_GetPosition(placed, &all.vPosition));
    OK(IDirectSound3DBuffer_GetVelocity(placed, &all.vVelocity));
    OK(IDirectSound3DBuffer_GetConeAngles(placed, &all.dwInsideConeAngle, &all.dwOutsideConeAngle));
    OK(IDirectSound3DBuffer_GetConeOrientation(placed, &all.vConeOrientation));
    OK(IDirectSound3DBuffer_GetConeOutsideVolume(placed, &all.lConeOutsideVolume));
    OK(IDirectSound3DBuffer_GetMinDistance(placed, &all.flMinDistance));
    OK(IDirectSound3DBuffer_GetMaxDistance(placed, &all.flMaxDistance));
    OK(IDirectSound3DBuffer_GetMode(placed, &all.dwMode));
    SAME(all, defaults);
    // A size one byte short must be refused.
    --all.dwSize;
    CHECK_EQ(IDirectSound3DBuffer_GetAllParameters(placed, &all), E_INVALIDARG);
    CHECK_EQ(IDirectSound3DBuffer_Release(placed), 0);
}

// Covers both ways of setting: one value at a time with immediate effect, then everything at once,
// deferred and committed.
static void CheckListener(IDirectSound3DListener* listener) {
    const DS3DLISTENER wanted = {sizeof wanted, {1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}, 13, 14, 15};
    OK(IDirectSound3DListener_SetPosition(listener, 1, 2, 3, DS3D_IMMEDIATE));
    OK(IDirectSound3DListener_SetVelocity(listener, 4, 5, 6, DS3D_IMMEDIATE));
    // The first three numbers are the front vector and the last three the top vector.
    OK(IDirectSound3DListener_SetOrientation(listener, 7, 8, 9, 10, 11, 12, DS3D_IMMEDIATE));
    OK(IDirectSound3DListener_SetDistanceFactor(listener, 13, DS3D_IMMEDIATE));
    OK(IDirectSound3DListener_SetRolloffFactor(listener, 14, DS3D_IMMEDIATE));
    OK(IDirectSound3DListener_SetDopplerFactor(listener, 15, DS3D_IMMEDIATE));
    DS3DLISTENER all = {sizeof all};
    OK(IDirectSound3DListener_GetAllParameters(listener, &all));
    SAME(all, wanted);

    // Every value is one higher than before, so a getter that left its member alone would be
    // noticed.
    const DS3DLISTENER other = {sizeof other, {2, 3, 4}, {5, 6, 7}, {8, 9, 10}, {11, 12, 13}, 14, 15, 16};
    OK(IDirectSound3DListener_SetAllParameters(listener, &other, DS3D_DEFERRED));
    OK(IDirectSound3DListener_CommitDeferredSettings(listener));
    OK(IDirectSound3DListener_GetPosition(listener, &all.vPosition));
    OK(IDirectSound3DListener_GetVelocity(listener, &all.vVelocity));
    OK(IDirectSound3DListener_GetOrientation(listener, &all.vOrientFront, &all.vOrientTop));
    OK(IDirectSound3DListener_GetDistanceFactor(listener, &all.flDistanceFactor));
    OK(IDirectSound3DListener_GetRolloffFactor(listener, &all.flRolloffFactor));
    OK(IDirectSound3DListener_GetDopplerFactor(listener, &all.flDopplerFactor));
    SAME(all, other);
}

static void CheckPrimary(void) {
    IDirectSoundBuffer *primary, *duplicate;
    // A primary buffer is described without a size or a format of its own.
    OK(Create(DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRL3D, 0, NULL, &primary));
    // The extra parentheses keep the commas of the literal from splitting the arguments of the
    // method macro.
    OK(IDirectSoundBuffer_SetFormat(primary, &((WAVEFORMATEX){WAVE_FORMAT_PCM, 1, 11025, 11025, 1, 8})));
    OK(IDirectSoundBuffer_Play(primary, 0, 0, DSBPLAY_LOOPING));
    OK(IDirectSoundBuffer_Stop(primary));
    void* samples;
    DWORD bytes;
    // The samples of the primary buffer cannot be reached, and it cannot be duplicated either.
    CHECK_EQ(IDirectSoundBuffer_Lock(primary, 0, 4, &samples, &bytes, NULL, NULL, 0), DSERR_INVALIDCALL);
    CHECK_EQ(IDirectSound_DuplicateSoundBuffer(sound, primary, &duplicate), DSERR_INVALIDCALL);

    IDirectSound3DListener* listener;
    // Available because the buffer was created with DSBCAPS_CTRL3D. It shares the buffer's count,
    // so releasing it below leaves 1.
    OK(IDirectSoundBuffer_QueryInterface(primary, &IID_IDirectSound3DListener, (void**)&listener));
    CheckPlacedBuffer(listener);
    CheckListener(listener);
    CHECK_EQ(IDirectSound3DListener_Release(listener), 1);
    CHECK_EQ(IDirectSoundBuffer_Release(primary), 0);
}

// Expects a stopped buffer of 1000 bytes in 8-bit stereo and gives it back with its reference
// count unchanged.
static void CheckRecording(IDirectSoundCaptureBuffer* buffer) {
    // One event for reaching offset 500, halfway through, and one for stopping.
    const DSBPOSITIONNOTIFY positions[] = {{500, CreateEventA(NULL, FALSE, FALSE, NULL)},
                                           {DSBPN_OFFSETSTOP, CreateEventA(NULL, FALSE, FALSE, NULL)}};
    IDirectSoundNotify* notify;
    OK(IDirectSoundCaptureBuffer_QueryInterface(buffer, &IID_IDirectSoundNotify, (void**)&notify));
    // Positions are set before the start, since they cannot be changed while capturing.
    OK(IDirectSoundNotify_SetNotificationPositions(notify, COUNT_OF(positions), positions));
    CHECK_EQ(IDirectSoundNotify_Release(notify), 1);

    DWORD status, captured, readable, bytes;
    OK(IDirectSoundCaptureBuffer_Start(buffer, DSCBSTART_LOOPING));
    // Waits without a limit, so the capture must really advance. At 22050 bytes a second, offset
    // 500 is reached after about 23 ms.
    CHECK_EQ(WaitForSingleObject(positions[0].hEventNotify, INFINITE), WAIT_OBJECT_0);
    OK(IDirectSoundCaptureBuffer_GetStatus(buffer, &status));
    CHECK_EQ(status, DSCBSTATUS_CAPTURING | DSCBSTATUS_LOOPING);
    OK(IDirectSoundCaptureBuffer_Stop(buffer));
    // The timeout of 0 demands that the event is already set when Stop returns.
    CHECK_EQ(WaitForSingleObject(positions[1].hEventNotify, 0), WAIT_OBJECT_0);
    OK(IDirectSoundCaptureBuffer_GetCurrentPosition(buffer, &captured, &readable));
    CHECK(captured == readable && captured < 1000);

    BYTE* samples;
    // The flag asks for the whole buffer, so the zero offset and size do not count.
    OK(IDirectSoundCaptureBuffer_Lock(buffer, 0, 0, (void**)&samples, &bytes, NULL, NULL,
                                      DSCBLOCK_ENTIREBUFFER));
    // 0x80 is the middle of the unsigned 8-bit range and thus silence.
    CHECK(bytes == 1000 && samples[0] == 0x80 && samples[999] == 0x80);
    OK(IDirectSoundCaptureBuffer_Unlock(buffer, samples, bytes, NULL, 0));
}

static void CheckCapture(void) {
    IDirectSoundCapture* capture;
    void* same;
    OK(DirectSoundCaptureCreate(NULL, &capture, NULL));
    // As with the sound object, the extra reference is given back at once and one is left for the
    // end.
    OK(IDirectSoundCapture_QueryInterface(capture, &IID_IDirectSoundCapture, &same));
    CHECK_EQ(IDirectSoundCapture_Release(capture), 1);
    DSCCAPS caps = {sizeof caps};
    OK(IDirectSoundCapture_GetCaps(capture, &caps));
    CHECK(caps.dwFormats == 0x555 && caps.dwChannels == 1);
    CHECK_EQ(IDirectSoundCapture_Initialize(capture, NULL), DSERR_ALREADYINITIALIZED);

    IDirectSoundCaptureBuffer* buffer;
    WAVEFORMATEX stereo8 = {WAVE_FORMAT_PCM, 2, 11025, 22050, 2, 8};
    WAVEFORMATEX wideBlocks = {WAVE_FORMAT_PCM, 4, 11025, 88200, 8, 16};
    // 4 bytes are less than one block of 8, which four channels of 16 bits take up.
    DSCBUFFERDESC description = {sizeof(DSCBUFFERDESC1), 0, 4, 0, &wideBlocks};
    CHECK_EQ(IDirectSoundCapture_CreateCaptureBuffer(capture, &description, &buffer, NULL), E_INVALIDARG);
    // 1001 bytes are cut to 1000 because a frame of this format takes 2 bytes.
    description = (DSCBUFFERDESC){sizeof(DSCBUFFERDESC1), 0, 1001, 0, &stereo8};
    OK(IDirectSoundCapture_CreateCaptureBuffer(capture, &description, &buffer, NULL));
    OK(IDirectSoundCaptureBuffer_QueryInterface(buffer, &IID_IDirectSoundCaptureBuffer, &same));
    CHECK_EQ(IDirectSoundCaptureBuffer_Release(buffer), 1);
    DSCBCAPS bufferCaps = {sizeof bufferCaps};
    OK(IDirectSoundCaptureBuffer_GetCaps(buffer, &bufferCaps));
    CHECK_EQ(bufferCaps.dwBufferBytes, 1000);
    WAVEFORMATEX format;
    OK(IDirectSoundCaptureBuffer_GetFormat(buffer, &format, sizeof format, NULL));
    SAME(format, stereo8);
    CHECK_EQ(IDirectSoundCaptureBuffer_Initialize(buffer, capture, &description), DSERR_ALREADYINITIALIZED);

    CheckRecording(buffer);
    // The buffer goes before the capture object it was created from, and both counts must reach 0.
    CHECK_EQ(IDirectSoundCaptureBuffer_Release(buffer), 0);
    CHECK_EQ(IDirectSoundCapture_Release(capture), 0);
}

int GuestMain(void) {
    OK(DirectSoundCreate(NULL, &sound, NULL));
    CheckDevice();
    CheckBuffer();
    CheckPrimary();
    CheckCapture();
    // The remaining count becomes the result, so it is 0 only if every reference to the sound
    // object has been given back.
    return IDirectSound_Release(sound);
}
