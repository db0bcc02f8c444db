// The game's sounds, felt in the controller.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "core/sound/rumble_class.h"

namespace vantral {

// Of the low- and the high-frequency motor, from 0 to 1.
struct MotorStrengths {
    float low = 0;
    float high = 0;
};

// It fades evenly to nothing over its duration.
struct RumbleEvent {
    uint32_t start;
    uint32_t duration;
    MotorStrengths strengths;
};

// Nothing for a sound that is too far away to feel.
std::optional<RumbleEvent> RumbleEventFor(RumbleClass rumbleClass, float metres, uint32_t now);

// Each motor follows the strongest of the running events.
class RumbleMixer {
public:
    // For any thread.
    void Add(const RumbleEvent& event);

    // The strengths, when they have changed enough to send. Without `keep` all events end.
    std::optional<MotorStrengths> Update(uint32_t now, bool keep);

private:
    MotorStrengths Mix(uint32_t now, bool keep);

    std::mutex mutex_;
    std::vector<RumbleEvent> events_;
    std::optional<MotorStrengths> sent_;
};

// For any thread. A player on keyboard and mouse gets no rumble.
void Rumble(RumbleClass rumbleClass, float metres);

// Drives the motors of all connected controllers. Game thread only.
void UpdateRumble(uint32_t now, bool keep);

}  // namespace vantral
