// With [Debug] DumpTextures, every texture of the game is written to the folder "texdump".
#pragma once

#include <span>

#include "core/win32/types.h"

namespace vantral {

// Each hash is dumped once. The caller holds graphicsLock.
void DumpTexture(uint32_t hash, std::span<const uint32_t> rgba, Size size, bool hasAlpha);

}  // namespace vantral
