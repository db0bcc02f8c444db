/*
 * Answers the game's DSOUND.dll calls with the core's own objects. RegisterDirectSoundApis puts
 * the entry points in the API table; the enumerators offer device names, and DirectSoundCreate
 * starts the sound thread and hands out a DirectSound. That object keeps no settings and passes
 * buffer work on to SoundBufferCreate and SoundBufferDuplicate.
 */
#include "core/sound/dsound/direct_sound.h"

#include <cstring>

#include "core/game/api_table.h"
#include "core/platform/log.h"
#include "core/sound/dsound/capture.h"
#include "core/sound/dsound/methods.h"
#include "core/sound/dsound/sound_buffer.h"
#include "core/sound/mixer/sound_thread.h"
#include "core/sound/sound_log.h"
#include "core/win32/com_object.h"

namespace vantral {
namespace {

// Its first field spells VNTL.
constexpr Guid kSoundDeviceGuid = {0x564E544C, 0x5344, 0x4556, {0x80, 0, 0, 0, 0, 0, 0, 0x01}};

// Primary and secondary buffers in mono and stereo, 8 and 16 bits, at any rate.
constexpr uint32_t kDeviceCaps = 0xF1F;
constexpr uint32_t kSpeakersStereo = 4;

class DirectSound final : public ComObject<DirectSound, IDirectSound> {
public:
    HRESULT GAME_API QueryInterface(const Guid* iid, void** object) override {
        return OfferSelf(iid, object, {kIidDirectSound});
    }

    HRESULT GAME_API CreateSoundBuffer(const SoundBufferDesc* desc, IDirectSoundBuffer** buffer,
                                       IUnknown* /*outer*/) override {
        NoteUse("CreateSoundBuffer");
        // Cleared first, so that a refused description leaves the caller with null and not an old
        // pointer.
        StoreIfAsked(buffer, nullptr);
        return IsWholeRecord(desc) && buffer != nullptr ? SoundBufferCreate(*desc, *buffer)
                                                        : kInvalidArgument;
    }

    HRESULT GAME_API GetCaps(SoundCaps* caps) override {
        NoteUse("GetCaps");
        if (!IsWholeRecord(caps)) {
            return kInvalidArgument;
        }
        // Saved because memset clears the record's size field as well. The hardware counts stay at
        // 0, which reports no hardware mixing.
        const uint32_t size = caps->size;
        std::memset(caps, 0, size);
        *caps = {.size = size,
                 .flags = kDeviceCaps,
                 .minSecondarySampleRate = kMinFrequency,
                 .maxSecondarySampleRate = kMaxFrequency,
                 .primaryBuffers = 1};
        return kOk;
    }

    HRESULT GAME_API DuplicateSoundBuffer(IDirectSoundBuffer* source,
                                          IDirectSoundBuffer** duplicate) override {
        NoteUse("DuplicateSoundBuffer");
        if (source == nullptr || duplicate == nullptr) {
            return kInvalidArgument;
        }
        return SoundBufferDuplicate(*source, *duplicate);
    }

    // Neither argument is looked at, so any window and level succeed.
    HRESULT GAME_API SetCooperativeLevel(HWND /*window*/, uint32_t /*level*/) override {
        NoteUse("SetCooperativeLevel");
        return kOk;
    }

    HRESULT GAME_API Compact() override { return kOk; }
    HRESULT GAME_API GetSpeakerConfig(uint32_t* config) override { return Report(config, kSpeakersStereo); }
    // The value is dropped, so GetSpeakerConfig goes on answering stereo.
    HRESULT GAME_API SetSpeakerConfig(uint32_t /*config*/) override { return kOk; }
    HRESULT GAME_API Initialize(const Guid* /*device*/) override { return kDsErrorAlreadyInitialized; }
};

using DeviceCallback = BOOL(GAME_API*)(const Guid* device, const char* description, const char* module,
                                       void* context);

// The default device comes first with a null id, as in DirectSound itself, followed by the named
// one. A callback that returns 0 ends the list, which still counts as success.
HRESULT EnumerateDevices(const char* primaryName, const char* deviceName, DeviceCallback callback,
                         void* context) {
    if (callback == nullptr) {
        return kInvalidArgument;
    }
    if (callback(nullptr, primaryName, "", context) != 0) {
        callback(&kSoundDeviceGuid, deviceName, "vantral", context);
    }
    return kOk;
}

HRESULT GAME_API DirectSoundEnumerateA(DeviceCallback callback, void* context) {
    return EnumerateDevices("Primary Sound Driver", "Vantral sound", callback, context);
}

// Playback and capture share kSoundDeviceGuid for their second entry. That causes no clash,
// because neither create function reads its device id.
HRESULT GAME_API DirectSoundCaptureEnumerateA(DeviceCallback callback, void* context) {
    return EnumerateDevices("Primary Sound Capture Driver", "Vantral capture (silent)", callback, context);
}

}  // namespace

HRESULT GAME_API DirectSoundCreate(const Guid* /*device*/, IDirectSound** directSound, IUnknown* /*outer*/) {
    if (directSound == nullptr) {
        return kInvalidArgument;
    }
    // The log and the thread are started before the game has an object to call.
    SoundLogOpen();
    StartSoundThread();
    *directSound = new DirectSound;
    LogPrintf("sound: DirectSound object created (Vantral's own)");
    return kOk;
}

// The table is the only way to the two enumerators, which are local to this file. The names must
// match the ones that the game imports.
void RegisterDirectSoundApis() {
    RegisterApis("DSOUND.dll", {
                                   {"DirectSoundCreate", DirectSoundCreate},
                                   {"DirectSoundEnumerateA", DirectSoundEnumerateA},
                                   {"DirectSoundCaptureCreate", DirectSoundCaptureCreate},
                                   {"DirectSoundCaptureEnumerateA", DirectSoundCaptureEnumerateA},
                               });
}

}  // namespace vantral
