// smackw32.dll, through which the game plays its Smacker films: it draws a frame, advances, and waits until
// the next is due, until the frame number has reached the last.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantral {

// The game's handle of a film points at this, and the game reads it.
struct SmackHeader {
    uint32_t version;
    uint32_t width;
    uint32_t height;
    uint32_t frameCount;
    uint32_t msPerFrame;
    uint32_t unused14[216];
    uint32_t frameNumber;
    uint32_t unused378[32];
};
static_assert(offsetof(SmackHeader, frameNumber) == 884 && sizeof(SmackHeader) == 1016);

void RegisterSmackApis();

}  // namespace vantral
