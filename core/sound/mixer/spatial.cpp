/*
 * Turns volumes, pans and 3D positions into a gain for each ear. An Ears fixes the listener's axes
 * once, and Hear then combines a source's distance, direction and pan, leaving its volume to the
 * caller.
 */
#include "core/sound/mixer/spatial.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vantral {
namespace {

// A sound at the very side still reaches the other ear a little.
constexpr float kStereoWidth = 0.85F;
constexpr float kLossBehind = 0.25F;

// Nearer than this a sound has no direction, and gets the factor of one straight ahead.
constexpr float kNoDistance = 0.0001F;
constexpr float kCentreFactor = 0.99999994F;

// A zero vector comes back as it is, since dividing by its length would give NaN.
Vector3 Normalised(const Vector3& vector) {
    const float length = Length(vector);
    return length > 0 ? Vector3{vector.x / length, vector.y / length, vector.z / length} : vector;
}

Vector3 Offset(const Sound3DParams& source, const ListenerParams& listener) {
    return source.mode == Sound3DMode::kHeadRelative ? source.position : source.position - listener.position;
}

}  // namespace

float GainOfVolume(int32_t volume) {
    if (volume <= kSilentVolume) {
        return 0;
    }
    // Twenty decibels are a factor of ten, so -600 gives about 0.5. Positive volumes do not
    // amplify.
    return volume < 0 ? std::pow(10.0F, static_cast<float>(volume) / 2000) : 1;
}

// A positive pan lowers the left side and leaves the right at 1; a negative one does the reverse.
StereoGain GainOfPan(int32_t pan) { return {GainOfVolume(-pan), GainOfVolume(pan)}; }

float DistanceInMetres(const Sound3DParams& source, const ListenerParams& listener) {
    return Length(Offset(source, listener)) * listener.distanceFactor;
}

Ears::Ears(const ListenerParams& listener)
    : listener_(listener),
      right_(Normalised(Cross(listener.top, listener.front))),
      forward_(Normalised(listener.front)) {}

StereoGain Ears::Hear(const Sound3DParams& source, StereoGain pan) const {
    const Vector3 offset = Offset(source, listener_);
    const float distance = Length(offset);
    const float metres = listener_.distanceFactor > 0 ? distance * listener_.distanceFactor : distance;

    float gain = Attenuation(source, metres);
    StereoGain balance{kCentreFactor, kCentreFactor};
    if (metres > kNoDistance) {
        const bool headRelative = source.mode == Sound3DMode::kHeadRelative;
        const float lateral = (headRelative ? offset.x : Dot(right_, offset)) / distance;
        const float forward = (headRelative ? offset.z : Dot(forward_, offset)) / distance;
        // The centre is 45 degrees, where both factors are about 1. At the far right `lateral` is
        // 1 and the angle about 83 degrees: left gets 0.17 and right 1.40, which the cap below
        // limits to 1.
        const float angle = (lateral * kStereoWidth + 1) * 0.25F * std::numbers::pi_v<float>;
        balance = {std::cos(angle) * std::numbers::sqrt2_v<float>,
                   std::sin(angle) * std::numbers::sqrt2_v<float>};
        // Directly behind, `forward` is -1 and the gain falls to three quarters.
        if (forward < 0) {
            gain *= forward * kLossBehind + 1;
        }
    }
    return {std::min(balance.left * pan.left, 1.0F) * gain, std::min(balance.right * pan.right, 1.0F) * gain};
}

float Ears::Attenuation(const Sound3DParams& source, float metres) const {
    const float nearest = source.minDistance > 0 ? source.minDistance : 1;
    // std::clamp needs its bounds in order, so a maximum below the minimum is raised to it.
    const float farthest = std::max(nearest, source.maxDistance);
    const float counted = std::clamp(metres, nearest, farthest);
    // With a minimum of 2 and a rolloff of 1, a sound at 10 metres gets 2 / 10 = 0.2. Beyond the
    // maximum distance the gain stays constant.
    return nearest / ((counted - nearest) * listener_.rolloffFactor + nearest);
}

}  // namespace vantral
