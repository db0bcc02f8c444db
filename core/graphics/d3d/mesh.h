// From the game's vertices and primitives to the renderer's.
#pragma once

#include <optional>
#include <span>

#include "core/graphics/d3d/types.h"
#include "core/graphics/gl/gpu.h"

namespace vantral {

// One draw as the game asked for it.
struct Batch {
    D3dPrimitive primitive;
    D3dVertexType vertexType;
    std::span<const D3dVertex> vertices;
    std::optional<std::span<const uint16_t>> indices;
};

// Both give nothing, and log why, for a draw that makes no sense.
std::optional<gpu::VertexKind> VertexKindOf(D3dVertexType type);
std::optional<gpu::Mesh> MeshOf(const Batch& batch);

}  // namespace vantral
