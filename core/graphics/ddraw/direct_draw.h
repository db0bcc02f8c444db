// DDRAW.dll and the one DirectDraw object, from which the game makes everything else.
#pragma once

#include <optional>

#include "core/graphics/context/geometry.h"
#include "core/graphics/ddraw/interfaces.h"

namespace vantral {

class Surface;

// Only the game's belief: the real display is never switched.
struct DisplayMode {
    Size size = kGameSize;
    uint32_t bitCount = 16;

    [[nodiscard]] PixelFormat Format() const;
};

void RegisterDirectDrawExports();
HRESULT GAME_API DirectDrawCreate(const Guid* driver, IDirectDraw** directDraw, IUnknown* outer);

// The default one while there is no DirectDraw object.
DisplayMode CurrentDisplayMode();

// The rest is for callers that hold graphicsLock. The pointers may be null and are not counted.

IDirectDraw* DirectDrawInstance();
Surface* PrimarySurface();
void ForgetPrimarySurface(const Surface& dying);

// When, by ClockMicros, the DirectDraw object was last freed, as the game does before it loads a mission.
// Each time is given once.
std::optional<uint64_t> TakeDirectDrawReleaseTime();

}  // namespace vantral
