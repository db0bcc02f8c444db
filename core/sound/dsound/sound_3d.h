// The interfaces through which the game places its sounds and the listener.
#pragma once

#include "core/sound/dsound/interfaces.h"
#include "core/win32/com_object.h"

namespace vantral {

// The 3D side of one sound buffer. It holds no settings itself: its methods work on the Deferrable
// record that the buffer's voice owns, so what is set here is what the mixer's view of that voice
// contains.
class Buffer3D final : public ComPart<IDirectSound3DBuffer> {
public:
    // The record must outlive this object, as it is kept by reference. SoundBuffer passes its own
    // voice_.spatial and holds this part as a member, which ties the two lifetimes together.
    Buffer3D(IUnknown& buffer, Deferrable<Sound3DParams>& params) : ComPart(buffer), params_(params) {}

    // The game must fill in the size field before the call; a record that is too small is refused.
    HRESULT GAME_API GetAllParameters(SizedParams<Sound3DParams>* all) override;
    HRESULT GAME_API GetConeAngles(uint32_t* inside, uint32_t* outside) override;
    HRESULT GAME_API GetConeOrientation(Vector3* orientation) override;
    HRESULT GAME_API GetConeOutsideVolume(int32_t* volume) override;
    HRESULT GAME_API GetMaxDistance(float* distance) override;
    HRESULT GAME_API GetMinDistance(float* distance) override;
    HRESULT GAME_API GetMode(Sound3DMode* mode) override;
    HRESULT GAME_API GetPosition(Vector3* position) override;
    HRESULT GAME_API GetVelocity(Vector3* velocity) override;
    // In this and the setters below, an apply of 1 defers the change and other values make it at
    // once.
    HRESULT GAME_API SetAllParameters(const SizedParams<Sound3DParams>* all, uint32_t apply) override;
    HRESULT GAME_API SetConeAngles(uint32_t inside, uint32_t outside, uint32_t apply) override;
    HRESULT GAME_API SetConeOrientation(float x, float y, float z, uint32_t apply) override;
    HRESULT GAME_API SetConeOutsideVolume(int32_t volume, uint32_t apply) override;
    HRESULT GAME_API SetMaxDistance(float distance, uint32_t apply) override;
    HRESULT GAME_API SetMinDistance(float distance, uint32_t apply) override;
    HRESULT GAME_API SetMode(Sound3DMode mode, uint32_t apply) override;
    HRESULT GAME_API SetPosition(float x, float y, float z, uint32_t apply) override;
    HRESULT GAME_API SetVelocity(float x, float y, float z, uint32_t apply) override;

private:
    // Guarded by the sound lock, like the rest of the voice.
    Deferrable<Sound3DParams>& params_;
};

// Every primary buffer has one, and all of them stand for the mixer's one listener.
class Listener3D final : public ComPart<IDirectSound3DListener> {
public:
    using ComPart::ComPart;

    // Needs the size field filled in, as for a buffer.
    HRESULT GAME_API GetAllParameters(SizedParams<ListenerParams>* all) override;
    HRESULT GAME_API GetDistanceFactor(float* factor) override;
    HRESULT GAME_API GetDopplerFactor(float* factor) override;
    HRESULT GAME_API GetOrientation(Vector3* front, Vector3* top) override;
    HRESULT GAME_API GetPosition(Vector3* position) override;
    HRESULT GAME_API GetRolloffFactor(float* factor) override;
    HRESULT GAME_API GetVelocity(Vector3* velocity) override;
    // Follows the same apply rule as the buffer's setters.
    HRESULT GAME_API SetAllParameters(const SizedParams<ListenerParams>* all, uint32_t apply) override;
    HRESULT GAME_API SetDistanceFactor(float factor, uint32_t apply) override;
    HRESULT GAME_API SetDopplerFactor(float factor, uint32_t apply) override;
    HRESULT GAME_API SetOrientation(float frontX, float frontY, float frontZ, float topX, float topY,
                                    float topZ, uint32_t apply) override;
    HRESULT GAME_API SetPosition(float x, float y, float z, uint32_t apply) override;
    HRESULT GAME_API SetRolloffFactor(float factor, uint32_t apply) override;
    HRESULT GAME_API SetVelocity(float x, float y, float z, uint32_t apply) override;
    // Takes no apply argument, being the call that ends the deferring.
    HRESULT GAME_API CommitDeferredSettings() override;
};

}  // namespace vantral
