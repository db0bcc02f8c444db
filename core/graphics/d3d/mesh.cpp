/*
 * Turns a batch of the game's vertices into a mesh for the renderer, or into nothing when it
 * cannot be drawn. MeshOf chooses the topology, makes or copies the indices, checks them, and only
 * then converts the vertices, so a refused batch costs no conversion. Triangle fans are rewritten
 * as separate triangles on the way. VertexKindOf is a check of its own that the caller makes
 * beforehand, as Convert does not report unknown types.
 */
#include "core/graphics/d3d/mesh.h"

#include <bit>

#include "core/platform/log.h"

namespace vantral {
namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
// Black adds no highlight, and full alpha means no fog, since Direct3D keeps the vertex fog in the
// specular alpha.
constexpr uint32_t kNoHighlightNoFog = 0xFF000000;

gpu::Vertex Convert(const D3dVertex& vertex, D3dVertexType type) {
    const auto [x, y, z] = vertex.position;
    // All vertex types share one layout, and an unlit vertex has its normal where the others have
    // rhw and the two colours. The bits are reinterpreted, not converted: 0x3F800000 in the
    // diffuse field is a normal component of 1.0.
    if (type == D3dVertexType::kUnlit) {
        const Vec3 normal = {vertex.rhw, std::bit_cast<float>(vertex.diffuse),
                             std::bit_cast<float>(vertex.specular)};
        return {{x, y, z, 1}, normal, kWhite, kNoHighlightNoFog, vertex.u, vertex.v};
    }
    // Only pre-transformed vertices have a meaningful rhw; the others are points still to be
    // transformed, which need a w of 1.
    const float w = type == D3dVertexType::kPreTransformed ? vertex.rhw : 1;
    return {{x, y, z, w}, {}, vertex.diffuse, vertex.specular, vertex.u, vertex.v};
}

std::optional<gpu::Topology> TopologyOf(D3dPrimitive primitive) {
    switch (primitive) {
    case D3dPrimitive::kPointList: return gpu::Topology::kPoints;
    case D3dPrimitive::kLineList: return gpu::Topology::kLines;
    case D3dPrimitive::kLineStrip: return gpu::Topology::kLineStrip;
    case D3dPrimitive::kTriangleStrip: return gpu::Topology::kTriangleStrip;
    case D3dPrimitive::kTriangleList:
    // Shares the topology of a list because FanTriangles spells out its triangles.
    case D3dPrimitive::kTriangleFan: return gpu::Topology::kTriangles;
    }
    LogOnce("badpt", "unknown primitive type %d", static_cast<int>(primitive));
    return std::nullopt;
}

// Every triangle joins the first corner to two neighbouring ones: five corners give 0 1 2, 0 2 3
// and 0 3 4. With indices, the corners are looked up through them. Fewer than three corners give
// nothing.
std::vector<uint16_t> FanTriangles(const Batch& batch) {
    const size_t corners = batch.indices ? batch.indices->size() : batch.vertices.size();
    const auto corner = [&](size_t at) {
        return batch.indices ? (*batch.indices)[at] : static_cast<uint16_t>(at);
    };
    std::vector<uint16_t> triangles;
    triangles.reserve(3 * corners);
    for (size_t last = 2; last < corners; ++last) {
        triangles.insert(triangles.end(), {corner(0), corner(last - 1), corner(last)});
    }
    return triangles;
}

}  // namespace

std::optional<gpu::VertexKind> VertexKindOf(D3dVertexType type) {
    switch (type) {
    case D3dVertexType::kUnlit: return gpu::VertexKind::kUnlit;
    case D3dVertexType::kLit: return gpu::VertexKind::kLit;
    case D3dVertexType::kPreTransformed: return gpu::VertexKind::kPreTransformed;
    }
    LogOnce("badvt", "unknown vertex type %d", static_cast<int>(type));
    return std::nullopt;
}

std::optional<gpu::Mesh> MeshOf(const Batch& batch) {
    const std::optional<gpu::Topology> topology = TopologyOf(batch.primitive);
    if (!topology || batch.vertices.empty()) {
        return std::nullopt;
    }
    gpu::Mesh mesh = {.topology = *topology};
    const bool isFan = batch.primitive == D3dPrimitive::kTriangleFan;
    if (isFan) {
        mesh.indices = FanTriangles(batch);
    } else if (batch.indices) {
        mesh.indices.assign(batch.indices->begin(), batch.indices->end());
    }
    // An empty index list in the mesh means drawing the vertices in order. Where indices were
    // expected, empty must therefore end the draw, and it must be ruled out before max, which
    // needs at least one element.
    if (isFan || batch.indices) {
        if (mesh.indices.empty()) {
            return std::nullopt;
        }
        // With four vertices index 3 passes and 4 does not. One bad index drops the whole draw, so
        // the renderer does not read past the vertices.
        if (std::ranges::max(mesh.indices) >= batch.vertices.size()) {
            LogOnce("badindex", "a draw with an index beyond its vertices was skipped");
            return std::nullopt;
        }
    }
    mesh.vertices.reserve(batch.vertices.size());
    for (const D3dVertex& vertex : batch.vertices) {
        mesh.vertices.push_back(Convert(vertex, batch.vertexType));
    }
    return mesh;
}

}  // namespace vantral
