// Where draws and clears go. The game draws its 3D view into the top band of its back buffer, and doorways
// into parts of that band; both go to the renderer's own, larger target and leave a hole in the back buffer.
// Everything else goes where the game says. The render target's texture must be up to date.
#pragma once

#include "core/graphics/d3d/draw.h"

namespace vantral {

// Places the draw in the target that it returns. The viewport may be null.
GpuTarget RouteDraw(Surface& renderTarget, const D3dViewport2* viewport, Draw& draw);

void ClearViewport(Surface& renderTarget, const D3dViewport2& viewport, std::span<const Rect> areas,
                   std::optional<uint32_t> colour, std::optional<float> depth);

}  // namespace vantral
