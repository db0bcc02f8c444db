/*
 * Turns game sounds into motor strengths. Rumble, on the thread that plays the sound, shapes an
 * event by class and distance and adds it to the shared mixer. UpdateRumble, on the game thread,
 * mixes what is still running and sends it on when it differs enough from the last values sent.
 * The mutex guards the event list alone; sent_ is touched only by Update and so belongs to the
 * game thread.
 */
#include "core/ui/pad/rumble.h"

#include <algorithm>
#include <cmath>

#include "core/platform/clock.h"
#include "core/platform/log.h"
#include "core/platform/settings.h"
#include "core/ui/pad/controllers.h"
#include "core/ui/pad/pad_settings.h"
#include "core/win32/sdl/gamepad.h"

namespace vantral {
namespace {

// A full list drops new events until Mix has removed ended ones.
constexpr size_t kMaxEvents = 32;
constexpr float kSmallestChange = 0.02F;

// Between its two distances a sound weakens to nothing and shortens.
struct RumbleShape {
    RumbleClass rumbleClass;
    float fullMetres;
    float limitMetres;
    // Must not be below limitMillis, since their difference is taken unsigned.
    uint32_t fullMillis;
    uint32_t limitMillis;
    MotorStrengths strengths;
};

// What lies within 1.5 m is the player's own.
constexpr RumbleShape rumbleShapes[] = {
    {RumbleClass::kGunshot, 1.5F, 1.5F, 110, 110, {0.3F, 0.75F}},
    {RumbleClass::kExplosion, 5, 40, 600, 250, {1, 0.55F}},
    {RumbleClass::kWound, 1.5F, 1.5F, 280, 280, {0.85F, 0.35F}},
    {RumbleClass::kSplash, 1.5F, 1.5F, 160, 160, {0.16F, 0}},
};

RumbleMixer rumbleMixer;

bool IsWorthSending(float strength, float sent) {
    // The second test lets a motor come to rest: a step from 0.01 to 0 is too small for the first
    // and would leave it running.
    return std::abs(strength - sent) >= kSmallestChange || (strength == 0 && sent != 0);
}

// A sound thread may have stamped the event after `now` was read.
uint32_t Elapsed(const RumbleEvent& event, uint32_t now) {
    // For a start later than `now` the unsigned difference would wrap and end the event at once.
    return ClockReached(now, event.start) ? now - event.start : 0;
}

}  // namespace

std::optional<RumbleEvent> RumbleEventFor(RumbleClass rumbleClass, float metres, uint32_t now) {
    const auto* shape = std::ranges::find(rumbleShapes, rumbleClass, &RumbleShape::rumbleClass);
    // The negated comparison also refuses a NaN distance.
    if (shape == std::end(rumbleShapes) || !(metres <= shape->limitMetres)) {
        return std::nullopt;
    }
    // An explosion at 22.5 m is halfway between 5 and 40: nearness 0.5, 425 ms, strengths 0.5 and
    // 0.275. Where both distances are equal, the limit test above leaves only the first branch, so
    // nothing is divided by zero.
    const float nearness = metres <= shape->fullMetres
                               ? 1
                               : 1 - (metres - shape->fullMetres) / (shape->limitMetres - shape->fullMetres);
    const auto duration =
        shape->limitMillis + static_cast<uint32_t>((shape->fullMillis - shape->limitMillis) * nearness);
    return RumbleEvent{now, duration, {shape->strengths.low * nearness, shape->strengths.high * nearness}};
}

void RumbleMixer::Add(const RumbleEvent& event) {
    const std::lock_guard lock(mutex_);
    if (events_.size() < kMaxEvents) {
        events_.push_back(event);
    }
}

MotorStrengths RumbleMixer::Mix(uint32_t now, bool keep) {
    const std::lock_guard lock(mutex_);
    std::erase_if(events_,
                  [=](const RumbleEvent& event) { return !keep || Elapsed(event, now) >= event.duration; });
    MotorStrengths mixed;
    for (const RumbleEvent& event : events_) {
        // Ended events are gone by now, so the duration is not zero and the share left is above 0.
        const float left = 1 - static_cast<float>(Elapsed(event, now)) / event.duration;
        mixed.low = std::max(mixed.low, event.strengths.low * left);
        mixed.high = std::max(mixed.high, event.strengths.high * left);
    }
    return mixed;
}

std::optional<MotorStrengths> RumbleMixer::Update(uint32_t now, bool keep) {
    const MotorStrengths mixed = Mix(now, keep);
    // Compared with what was last sent, not last mixed, so a slow fade adds up until it is worth
    // sending. The first call sends in any case.
    if (sent_ && !IsWorthSending(mixed.low, sent_->low) && !IsWorthSending(mixed.high, sent_->high)) {
        return std::nullopt;
    }
    sent_ = mixed;
    return mixed;
}

void Rumble(RumbleClass rumbleClass, float metres) {
    const std::optional<RumbleEvent> event = RumbleEventFor(rumbleClass, metres, ClockMillis());
    if (!event || !CurrentPadSettings().rumble || !PadInUse()) {
        return;
    }
    if (settings.logLevel > 1) {
        LogPrintf("controllers: rumble %d at %.1f m", static_cast<int>(rumbleClass), metres);
    }
    rumbleMixer.Add(*event);
}

void UpdateRumble(uint32_t now, bool keep) {
    if (const std::optional<MotorStrengths> strengths = rumbleMixer.Update(now, keep)) {
        for (int slot = 0; slot < kGamepadSlots; ++slot) {
            PlatformGamepadRumble(slot, strengths->low, strengths->high);
        }
    }
}

}  // namespace vantral
