// DirectSound 5 as the game sees it.
#pragma once

#include <cstdint>

#include "core/sound/mixer/notifications.h"
#include "core/sound/mixer/spatial.h"
#include "core/sound/mixer/wave_format.h"
#include "core/win32/com.h"
#include "core/win32/types.h"

namespace vantral {

// The game passes these ids to QueryInterface, so they must equal DirectSound's published values
// in each byte. The four playback ids differ only in the end of their first field, 83 to 86.
constexpr Guid kIidDirectSound = {0x279AFA83, 0x4981, 0x11CE, {0xA5, 0x21, 0, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};
constexpr Guid kIidDirectSound3DListener = {
    0x279AFA84, 0x4981, 0x11CE, {0xA5, 0x21, 0, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};
constexpr Guid kIidDirectSoundBuffer = {
    0x279AFA85, 0x4981, 0x11CE, {0xA5, 0x21, 0, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};
constexpr Guid kIidDirectSound3DBuffer = {
    0x279AFA86, 0x4981, 0x11CE, {0xA5, 0x21, 0, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};
// The capture ids form a second family, 81 to 83, which also holds the notification interface.
constexpr Guid kIidDirectSoundCapture = {
    0xB0210781, 0x89CD, 0x11D0, {0xAF, 0x08, 0, 0xA0, 0xC9, 0x25, 0xCD, 0x16}};
constexpr Guid kIidDirectSoundCaptureBuffer = {
    0xB0210782, 0x89CD, 0x11D0, {0xAF, 0x08, 0, 0xA0, 0xC9, 0x25, 0xCD, 0x16}};
constexpr Guid kIidDirectSoundNotify = {
    0xB0210783, 0x89CD, 0x11D0, {0xAF, 0x08, 0, 0xA0, 0xC9, 0x25, 0xCD, 0x16}};

// DirectSound's own error numbers sit in the low 16 bits: 0x32 is 50, 0x64 is 100 and 0x82 is 130.
// The upper half, 0x8878, marks a failure from DirectSound.
constexpr HRESULT kDsErrorInvalidCall = 0x88780032;
constexpr HRESULT kDsErrorBadFormat = 0x88780064;
constexpr HRESULT kDsErrorAlreadyInitialized = 0x88780082;

// Bits for SoundBufferDesc::flags, which can be combined: a 3D buffer with notifications has 0x10
// | 0x100 = 0x110.
constexpr uint32_t kBufferCapsPrimary = 0x1;
constexpr uint32_t kBufferCapsInHardware = 0x4;
constexpr uint32_t kBufferCapsInSoftware = 0x8;
constexpr uint32_t kBufferCapsControl3D = 0x10;
constexpr uint32_t kBufferCapsPositionNotify = 0x100;

// Limits for bufferBytes. Two sizes at the maximum add up to 0x1FFFFFFE, which still fits in 32
// bits.
constexpr uint32_t kMinBufferBytes = 4;
constexpr uint32_t kMaxBufferBytes = 0x0FFFFFFF;
// In Hz. DirectSound::GetCaps reports these two as the range for secondary buffers.
constexpr uint32_t kMinFrequency = 100;
constexpr uint32_t kMaxFrequency = 200000;

// DSBUFFERDESC and DSCBUFFERDESC.
struct SoundBufferDesc {
    // The caller sets this to the byte size of its record before the call.
    uint32_t size;
    uint32_t flags;
    // Counts bytes, not samples: half a second of 16-bit mono at 22050 Hz takes 22050.
    uint32_t bufferBytes;
    uint32_t reserved;
    // Points into the caller's memory and can be null, so check it before use. CaptureBuffer keeps
    // a copy of the format, not this pointer.
    const WaveFormat* format;
};
// The game allocates these records, so their layout can't change. Here it is five fields of 4
// bytes, the pointer included.
static_assert(sizeof(SoundBufferDesc) == 20);

struct SoundCaps {
    uint32_t size;
    uint32_t flags;
    uint32_t minSecondarySampleRate;
    uint32_t maxSecondarySampleRate;
    uint32_t primaryBuffers;
    // Stands for the separate hardware fields of DSCAPS, which keep their place as one block: 5
    // named fields and these 19 make 24, or 96 bytes.
    uint32_t hardware[19];
};
static_assert(sizeof(SoundCaps) == 96);

struct SoundBufferCaps {
    uint32_t size;
    uint32_t flags;
    uint32_t bufferBytes;
    uint32_t unlockTransferRate;
    uint32_t playCpuOverhead;
};
static_assert(sizeof(SoundBufferCaps) == 20);

struct CaptureCaps {
    uint32_t size;
    uint32_t flags;
    // One bit for each standard mix of rate, sample width and channels, unlike the single format
    // tag in WaveFormat.
    uint32_t formats;
    uint32_t channels;
};
static_assert(sizeof(CaptureCaps) == 16);

struct CaptureBufferCaps {
    uint32_t size;
    uint32_t flags;
    uint32_t bufferBytes;
    uint32_t reserved;
};
static_assert(sizeof(CaptureBufferCaps) == 16);

// DS3DBUFFER and DS3DLISTENER.
template <typename Params>
struct SizedParams {
    uint32_t size;
    Params params;
};
// Each parameter block must be exactly 60 bytes, as the size takes the first 4. The mixer's own
// types are used here, so a field added to one of them would change what the game reads.
static_assert(sizeof(SizedParams<Sound3DParams>) == 64 && sizeof(SizedParams<ListenerParams>) == 64);

struct IDirectSoundBuffer;

// The game calls through slot numbers, so the order of the methods is part of the interface.
// IUnknown takes slots 0 to 2, which puts CreateSoundBuffer in slot 3, at byte 12 of the table.
// Adding, moving or removing a virtual function, a destructor included, would send the game's
// calls to the wrong method.
struct IDirectSound : IUnknown {
    virtual HRESULT GAME_API CreateSoundBuffer(const SoundBufferDesc* desc, IDirectSoundBuffer** buffer,
                                               IUnknown* outer) = 0;
    virtual HRESULT GAME_API GetCaps(SoundCaps* caps) = 0;
    virtual HRESULT GAME_API DuplicateSoundBuffer(IDirectSoundBuffer* source,
                                                  IDirectSoundBuffer** duplicate) = 0;
    virtual HRESULT GAME_API SetCooperativeLevel(HWND window, uint32_t level) = 0;
    virtual HRESULT GAME_API Compact() = 0;
    virtual HRESULT GAME_API GetSpeakerConfig(uint32_t* config) = 0;
    virtual HRESULT GAME_API SetSpeakerConfig(uint32_t config) = 0;
    virtual HRESULT GAME_API Initialize(const Guid* device) = 0;
};

// GetCaps starts at slot 3 and Restore ends at slot 20. Overrides must keep GAME_API, since the
// callee clears the arguments from the stack.
struct IDirectSoundBuffer : IUnknown {
    virtual HRESULT GAME_API GetCaps(SoundBufferCaps* caps) = 0;
    virtual HRESULT GAME_API GetCurrentPosition(uint32_t* playCursor, uint32_t* writeCursor) = 0;
    virtual HRESULT GAME_API GetFormat(void* format, uint32_t size, uint32_t* written) = 0;
    // Volume is in hundredths of a decibel, from 0 for full down to -10000. A value of -600 is 6
    // dB quieter, about half the amplitude.
    virtual HRESULT GAME_API GetVolume(int32_t* volume) = 0;
    // Also in hundredths of a decibel: a negative pan quietens the right channel, a positive one
    // the left.
    virtual HRESULT GAME_API GetPan(int32_t* pan) = 0;
    virtual HRESULT GAME_API GetFrequency(uint32_t* frequency) = 0;
    virtual HRESULT GAME_API GetStatus(uint32_t* status) = 0;
    virtual HRESULT GAME_API Initialize(IDirectSound* directSound, const SoundBufferDesc* desc) = 0;
    // The buffer is a ring, so a region can come back in two parts. In a buffer of 1000 bytes, 300
    // bytes from offset 900 are 100 at the end and 200 at the start.
    virtual HRESULT GAME_API Lock(uint32_t offset, uint32_t bytes, void** audio1, uint32_t* bytes1,
                                  void** audio2, uint32_t* bytes2, uint32_t flags) = 0;
    virtual HRESULT GAME_API Play(uint32_t reserved, uint32_t priority, uint32_t flags) = 0;
    virtual HRESULT GAME_API SetCurrentPosition(uint32_t offset) = 0;
    virtual HRESULT GAME_API SetFormat(const WaveFormat* format) = 0;
    virtual HRESULT GAME_API SetVolume(int32_t volume) = 0;
    virtual HRESULT GAME_API SetPan(int32_t pan) = 0;
    // In DirectSound, 0 asks for the rate of the buffer's own format.
    virtual HRESULT GAME_API SetFrequency(uint32_t frequency) = 0;
    virtual HRESULT GAME_API Stop() = 0;
    virtual HRESULT GAME_API Unlock(void* audio1, uint32_t bytes1, void* audio2, uint32_t bytes2) = 0;
    virtual HRESULT GAME_API Restore() = 0;
};

struct IDirectSoundNotify : IUnknown {
    virtual HRESULT GAME_API SetNotificationPositions(uint32_t count, const PositionNotify* positions) = 0;
};

struct IDirectSound3DBuffer : IUnknown {
    // The caller fills in all->size even for a read, as it tells how large the record is.
    virtual HRESULT GAME_API GetAllParameters(SizedParams<Sound3DParams>* all) = 0;
    virtual HRESULT GAME_API GetConeAngles(uint32_t* inside, uint32_t* outside) = 0;
    virtual HRESULT GAME_API GetConeOrientation(Vector3* orientation) = 0;
    virtual HRESULT GAME_API GetConeOutsideVolume(int32_t* volume) = 0;
    virtual HRESULT GAME_API GetMaxDistance(float* distance) = 0;
    virtual HRESULT GAME_API GetMinDistance(float* distance) = 0;
    virtual HRESULT GAME_API GetMode(Sound3DMode* mode) = 0;
    virtual HRESULT GAME_API GetPosition(Vector3* position) = 0;
    virtual HRESULT GAME_API GetVelocity(Vector3* velocity) = 0;
    // In the 3D setters, apply is 0 to take effect at once and 1 to wait for the listener's
    // CommitDeferredSettings.
    virtual HRESULT GAME_API SetAllParameters(const SizedParams<Sound3DParams>* all, uint32_t apply) = 0;
    virtual HRESULT GAME_API SetConeAngles(uint32_t inside, uint32_t outside, uint32_t apply) = 0;
    // Vectors are set as separate floats but read through a Vector3 pointer, so the getters and
    // setters differ in their stack arguments.
    virtual HRESULT GAME_API SetConeOrientation(float x, float y, float z, uint32_t apply) = 0;
    virtual HRESULT GAME_API SetConeOutsideVolume(int32_t volume, uint32_t apply) = 0;
    virtual HRESULT GAME_API SetMaxDistance(float distance, uint32_t apply) = 0;
    virtual HRESULT GAME_API SetMinDistance(float distance, uint32_t apply) = 0;
    virtual HRESULT GAME_API SetMode(Sound3DMode mode, uint32_t apply) = 0;
    virtual HRESULT GAME_API SetPosition(float x, float y, float z, uint32_t apply) = 0;
    virtual HRESULT GAME_API SetVelocity(float x, float y, float z, uint32_t apply) = 0;
};

struct IDirectSound3DListener : IUnknown {
    virtual HRESULT GAME_API GetAllParameters(SizedParams<ListenerParams>* all) = 0;
    virtual HRESULT GAME_API GetDistanceFactor(float* factor) = 0;
    virtual HRESULT GAME_API GetDopplerFactor(float* factor) = 0;
    virtual HRESULT GAME_API GetOrientation(Vector3* front, Vector3* top) = 0;
    virtual HRESULT GAME_API GetPosition(Vector3* position) = 0;
    virtual HRESULT GAME_API GetRolloffFactor(float* factor) = 0;
    virtual HRESULT GAME_API GetVelocity(Vector3* velocity) = 0;
    virtual HRESULT GAME_API SetAllParameters(const SizedParams<ListenerParams>* all, uint32_t apply) = 0;
    virtual HRESULT GAME_API SetDistanceFactor(float factor, uint32_t apply) = 0;
    virtual HRESULT GAME_API SetDopplerFactor(float factor, uint32_t apply) = 0;
    // The front vector comes first, then the top one. Both pass by value, so swapped arguments
    // would still compile.
    virtual HRESULT GAME_API SetOrientation(float frontX, float frontY, float frontZ, float topX, float topY,
                                            float topZ, uint32_t apply) = 0;
    virtual HRESULT GAME_API SetPosition(float x, float y, float z, uint32_t apply) = 0;
    virtual HRESULT GAME_API SetRolloffFactor(float factor, uint32_t apply) = 0;
    virtual HRESULT GAME_API SetVelocity(float x, float y, float z, uint32_t apply) = 0;
    // Applies the waiting changes of the listener and of the 3D buffers together, so that a scene
    // moves in one step.
    virtual HRESULT GAME_API CommitDeferredSettings() = 0;
};

struct IDirectSoundCaptureBuffer;

struct IDirectSoundCapture : IUnknown {
    virtual HRESULT GAME_API CreateCaptureBuffer(const SoundBufferDesc* desc,
                                                 IDirectSoundCaptureBuffer** buffer, IUnknown* outer) = 0;
    virtual HRESULT GAME_API GetCaps(CaptureCaps* caps) = 0;
    virtual HRESULT GAME_API Initialize(const Guid* device) = 0;
};

// Resembles IDirectSoundBuffer but is not interchangeable with it: Lock is slot 8 here and slot 11
// there, because this interface has no volume, pan or frequency.
struct IDirectSoundCaptureBuffer : IUnknown {
    virtual HRESULT GAME_API GetCaps(CaptureBufferCaps* caps) = 0;
    // In DirectSound, data is ready to read up to the read cursor, while the capture cursor may be
    // ahead of it.
    virtual HRESULT GAME_API GetCurrentPosition(uint32_t* captureCursor, uint32_t* readCursor) = 0;
    virtual HRESULT GAME_API GetFormat(void* format, uint32_t size, uint32_t* written) = 0;
    virtual HRESULT GAME_API GetStatus(uint32_t* status) = 0;
    virtual HRESULT GAME_API Initialize(IDirectSoundCapture* capture, const SoundBufferDesc* desc) = 0;
    virtual HRESULT GAME_API Lock(uint32_t offset, uint32_t bytes, void** audio1, uint32_t* bytes1,
                                  void** audio2, uint32_t* bytes2, uint32_t flags) = 0;
    virtual HRESULT GAME_API Start(uint32_t flags) = 0;
    virtual HRESULT GAME_API Stop() = 0;
    virtual HRESULT GAME_API Unlock(void* audio1, uint32_t bytes1, void* audio2, uint32_t bytes2) = 0;
};

}  // namespace vantral
