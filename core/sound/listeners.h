// What the sound system asks of the layers above. Set once at start-up, before the game runs.
#pragma once

#include "core/platform/upcall.h"
#include "core/sound/rumble_class.h"

namespace vantral {

struct RumbleListener {
    virtual ~RumbleListener() = default;

    // A sound that the player should feel has started. The caller holds the sound lock.
    virtual void Rumble(RumbleClass /*rumbleClass*/, float /*distanceMetres*/) {}
};
inline Upcall<RumbleListener> rumbleListener;

}  // namespace vantral
