// Where a sound and the listener are, and the gains that follow. Velocities, cones and the Doppler factor
// are only kept for the game to read back.
#pragma once

#include <cstdint>

#include "core/game/vector3.h"

namespace vantral {

// Any other value acts as kNormal.
enum class Sound3DMode : uint32_t { kNormal = 0, kHeadRelative = 1, kDisabled = 2 };

// DS3DBUFFER after its size.
struct Sound3DParams {
    Vector3 position;
    Vector3 velocity;
    uint32_t insideConeAngle = 360;
    uint32_t outsideConeAngle = 360;
    Vector3 coneOrientation{0, 0, 1};
    int32_t coneOutsideVolume = 0;
    float minDistance = 1;
    float maxDistance = 1e9F;
    Sound3DMode mode = Sound3DMode::kNormal;
};
static_assert(sizeof(Sound3DParams) == 60);

// DS3DLISTENER after its size.
struct ListenerParams {
    Vector3 position;
    Vector3 velocity;
    Vector3 front{0, 0, 1};
    Vector3 top{0, 1, 0};
    float distanceFactor = 1;
    float rolloffFactor = 1;
    float dopplerFactor = 1;
};
static_assert(sizeof(ListenerParams) == 60);

// Values whose changes can be held back and then take effect together. A commit replaces the whole record,
// so it undoes an immediate change made while deferred ones were waiting.
template <typename Params>
class Deferrable {
public:
    explicit Deferrable(const Params& current) : current_(current) {}
    Deferrable() = default;

    [[nodiscard]] const Params& Current() const { return current_; }

    Params& Edit(bool deferred) {
        if (!deferred) {
            return current_;
        }
        if (!pending_) {
            deferred_ = current_;
            pending_ = true;
        }
        return deferred_;
    }

    void Commit() {
        if (pending_) {
            current_ = deferred_;
            pending_ = false;
        }
    }

private:
    Params current_;
    Params deferred_;
    bool pending_ = false;
};

// Volumes and pans are in hundredths of a decibel.
constexpr int32_t kSilentVolume = -10000;
constexpr int32_t kFullPan = 10000;

float GainOfVolume(int32_t volume);

struct StereoGain {
    float left = 1;
    float right = 1;
};

StereoGain GainOfPan(int32_t pan);

float DistanceInMetres(const Sound3DParams& source, const ListenerParams& listener);

// The listener, with the axes that all sounds of a block share.
class Ears {
public:
    explicit Ears(const ListenerParams& listener);

    // What distance and direction leave of a panned sound.
    [[nodiscard]] StereoGain Hear(const Sound3DParams& source, StereoGain pan) const;

private:
    [[nodiscard]] float Attenuation(const Sound3DParams& source, float metres) const;

    ListenerParams listener_;
    Vector3 right_;
    Vector3 forward_;
};

}  // namespace vantral
