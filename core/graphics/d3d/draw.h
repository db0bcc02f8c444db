// One draw on its way from the device to the renderer.
#pragma once

#include "core/graphics/d3d/device_state.h"
#include "core/graphics/d3d/mesh.h"
#include "core/graphics/ddraw/surface.h"

namespace vantral {

struct Draw {
    const DeviceState& device;
    const SurfaceImage* texture;  // may be null
    Rect viewport;                // the game's, or the whole render target when it has none
    gpu::Mesh mesh;
    DrawState state;

    [[nodiscard]] bool PreTransformed() const {
        return state.constants.vertexKind == gpu::VertexKind::kPreTransformed;
    }
};

// Writes what the census and the log want to know of it.
void LogDraw(const Draw& draw, const Batch& batch);

}  // namespace vantral
