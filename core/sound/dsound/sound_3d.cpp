/*
 * Carries the game's 3D settings into and out of Deferrable records: a buffer's own, reached
 * through params_, and the one listener that the mixer holds. Setters end in Edit, which takes the
 * sound lock and lets the apply argument choose between a deferred and an immediate change.
 * Getters copy from Current() under the same lock. What the game defers is put into force by
 * Listener3D::CommitDeferredSettings, which leaves the work to the mixer.
 */
#include "core/sound/dsound/sound_3d.h"

#include "core/sound/dsound/methods.h"

namespace vantral {
namespace {

// Compared for equality, not tested as a bit: an apply of 0, or of 2, counts as immediate.
constexpr uint32_t kApplyDeferred = 1;

// Runs the change while the sound lock is held, so a setting made of several members is not seen
// half written by others who take the lock. The change must not take the lock itself.
template <typename Params, typename Change>
HRESULT Edit(Deferrable<Params>& params, uint32_t apply, Change change) {
    const std::lock_guard lock(soundMutex);
    change(params.Edit(apply == kApplyDeferred));
    return kOk;
}

// Covers settings that are a single member. Value is deduced from the member pointer as well as
// from the argument, so the two must agree; for a braced {x, y, z} the member pointer alone
// decides, which makes it a Vector3.
template <typename Params, typename Value>
HRESULT Set(const char* method, Deferrable<Params>& params, Value Params::*member, Value value,
            uint32_t apply) {
    NoteUse(method);
    return Edit(params, apply, [&](Params& edited) { edited.*member = value; });
}

// Replaces the whole record in one edit. Just the params part is taken from the game's structure;
// its size field stays out of the stored settings.
template <typename Params>
HRESULT SetAll(const char* method, Deferrable<Params>& params, const SizedParams<Params>* all,
               uint32_t apply) {
    NoteUse(method);
    if (all == nullptr) {
        return kInvalidArgument;
    }
    return Edit(params, apply, [&](Params& edited) { edited = all->params; });
}

// The size check comes first because the game states in the record how much room it has. Report
// then fills params alone, so the size that the game wrote is left as it was.
template <typename Params>
HRESULT GetAll(const char* method, const Deferrable<Params>& params, SizedParams<Params>* all) {
    NoteUse(method);
    return IsWholeRecord(all) ? Report(&all->params, params.Current()) : kInvalidArgument;
}

}  // namespace

HRESULT Buffer3D::GetAllParameters(SizedParams<Sound3DParams>* all) {
    return GetAll("3DBuffer::GetAllParameters", params_, all);
}

// Reads both angles under one lock, so they belong to the same moment. Two calls of Report would
// let a setter in between them.
HRESULT Buffer3D::GetConeAngles(uint32_t* inside, uint32_t* outside) {
    const std::lock_guard lock(soundMutex);
    StoreIfAsked(inside, params_.Current().insideConeAngle);
    StoreIfAsked(outside, params_.Current().outsideConeAngle);
    return kOk;
}

HRESULT Buffer3D::GetConeOrientation(Vector3* orientation) {
    return Report(orientation, params_.Current().coneOrientation);
}

HRESULT Buffer3D::GetConeOutsideVolume(int32_t* volume) {
    return Report(volume, params_.Current().coneOutsideVolume);
}

HRESULT Buffer3D::GetMaxDistance(float* distance) { return Report(distance, params_.Current().maxDistance); }

HRESULT Buffer3D::GetMinDistance(float* distance) { return Report(distance, params_.Current().minDistance); }

HRESULT Buffer3D::GetMode(Sound3DMode* mode) { return Report(mode, params_.Current().mode); }

HRESULT Buffer3D::GetPosition(Vector3* position) { return Report(position, params_.Current().position); }

HRESULT Buffer3D::GetVelocity(Vector3* velocity) { return Report(velocity, params_.Current().velocity); }

HRESULT Buffer3D::SetAllParameters(const SizedParams<Sound3DParams>* all, uint32_t apply) {
    return SetAll("3DBuffer::SetAllParameters", params_, all, apply);
}

// Two members change here, so this goes to Edit directly: two calls of Set would take the lock
// twice and could show a new inside angle beside an old outside one.
HRESULT Buffer3D::SetConeAngles(uint32_t inside, uint32_t outside, uint32_t apply) {
    NoteUse("3DBuffer::SetConeAngles");
    return Edit(params_, apply, [&](Sound3DParams& edited) {
        edited.insideConeAngle = inside;
        edited.outsideConeAngle = outside;
    });
}

HRESULT Buffer3D::SetConeOrientation(float x, float y, float z, uint32_t apply) {
    return Set("3DBuffer::SetConeOrientation", params_, &Sound3DParams::coneOrientation, {x, y, z}, apply);
}

HRESULT Buffer3D::SetConeOutsideVolume(int32_t volume, uint32_t apply) {
    return Set("3DBuffer::SetConeOutsideVolume", params_, &Sound3DParams::coneOutsideVolume, volume, apply);
}

HRESULT Buffer3D::SetMaxDistance(float distance, uint32_t apply) {
    return Set("3DBuffer::SetMaxDistance", params_, &Sound3DParams::maxDistance, distance, apply);
}

HRESULT Buffer3D::SetMinDistance(float distance, uint32_t apply) {
    return Set("3DBuffer::SetMinDistance", params_, &Sound3DParams::minDistance, distance, apply);
}

HRESULT Buffer3D::SetMode(Sound3DMode mode, uint32_t apply) {
    return Set("3DBuffer::SetMode", params_, &Sound3DParams::mode, mode, apply);
}

HRESULT Buffer3D::SetPosition(float x, float y, float z, uint32_t apply) {
    return Set("3DBuffer::SetPosition", params_, &Sound3DParams::position, {x, y, z}, apply);
}

HRESULT Buffer3D::SetVelocity(float x, float y, float z, uint32_t apply) {
    return Set("3DBuffer::SetVelocity", params_, &Sound3DParams::velocity, {x, y, z}, apply);
}

// The record belongs to the mixer and not to this object, so the answer is the same whichever
// primary buffer the game asked.
HRESULT Listener3D::GetAllParameters(SizedParams<ListenerParams>* all) {
    return GetAll("Listener::GetAllParameters", mixer.listener, all);
}

HRESULT Listener3D::GetDistanceFactor(float* factor) {
    return Report(factor, mixer.listener.Current().distanceFactor);
}

HRESULT Listener3D::GetDopplerFactor(float* factor) {
    return Report(factor, mixer.listener.Current().dopplerFactor);
}

// Front and top are read under one lock, since together they describe one orientation.
HRESULT Listener3D::GetOrientation(Vector3* front, Vector3* top) {
    const std::lock_guard lock(soundMutex);
    StoreIfAsked(front, mixer.listener.Current().front);
    StoreIfAsked(top, mixer.listener.Current().top);
    return kOk;
}

HRESULT Listener3D::GetPosition(Vector3* position) {
    return Report(position, mixer.listener.Current().position);
}

HRESULT Listener3D::GetRolloffFactor(float* factor) {
    return Report(factor, mixer.listener.Current().rolloffFactor);
}

HRESULT Listener3D::GetVelocity(Vector3* velocity) {
    return Report(velocity, mixer.listener.Current().velocity);
}

HRESULT Listener3D::SetAllParameters(const SizedParams<ListenerParams>* all, uint32_t apply) {
    return SetAll("Listener::SetAllParameters", mixer.listener, all, apply);
}

HRESULT Listener3D::SetDistanceFactor(float factor, uint32_t apply) {
    return Set("Listener::SetDistanceFactor", mixer.listener, &ListenerParams::distanceFactor, factor, apply);
}

HRESULT Listener3D::SetDopplerFactor(float factor, uint32_t apply) {
    return Set("Listener::SetDopplerFactor", mixer.listener, &ListenerParams::dopplerFactor, factor, apply);
}

// Both vectors are replaced in one edit, so that a new front is not paired with the old top.
HRESULT Listener3D::SetOrientation(float frontX, float frontY, float frontZ, float topX, float topY,
                                   float topZ, uint32_t apply) {
    NoteUse("Listener::SetOrientation");
    return Edit(mixer.listener, apply, [&](ListenerParams& edited) {
        edited.front = {frontX, frontY, frontZ};
        edited.top = {topX, topY, topZ};
    });
}

HRESULT Listener3D::SetPosition(float x, float y, float z, uint32_t apply) {
    return Set("Listener::SetPosition", mixer.listener, &ListenerParams::position, {x, y, z}, apply);
}

HRESULT Listener3D::SetRolloffFactor(float factor, uint32_t apply) {
    return Set("Listener::SetRolloffFactor", mixer.listener, &ListenerParams::rolloffFactor, factor, apply);
}

HRESULT Listener3D::SetVelocity(float x, float y, float z, uint32_t apply) {
    return Set("Listener::SetVelocity", mixer.listener, &ListenerParams::velocity, {x, y, z}, apply);
}

// The lock is held for the whole commit, so a setter on another thread lands either before it or
// after it, not in the middle.
HRESULT Listener3D::CommitDeferredSettings() {
    NoteUse("Listener::CommitDeferredSettings");
    const std::lock_guard lock(soundMutex);
    mixer.CommitDeferredSettings();
    return kOk;
}

}  // namespace vantral
