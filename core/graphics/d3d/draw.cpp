// The device's ways of drawing, which all end in DrawVertices.
#include "core/graphics/d3d/draw.h"

#include "core/graphics/d3d/device.h"
#include "core/graphics/d3d/sky_and_water.h"
#include "core/graphics/d3d/view_routing.h"

namespace vantral {
namespace {

template <typename Element>
std::span<const Element> ArrayOf(const Element* elements, uint32_t count) {
    // A null pointer gives an empty array whatever the count says, and MeshOf then drops the draw.
    return {elements, elements != nullptr ? count : 0};
}

}  // namespace

// Callers hold graphicsLock. A draw that cannot be made is dropped here without a result, so the
// methods below still return kOk for it.
void Device::DrawVertices(const Batch& batch) {
    const std::optional<gpu::VertexKind> vertexKind = VertexKindOf(batch.vertexType);
    // The vertex type is checked first, so MeshOf converts only vertices of a known kind.
    std::optional<gpu::Mesh> mesh = vertexKind ? MeshOf(batch) : std::nullopt;
    if (!mesh || !renderTarget_->image.SyncGpu()) {
        return;
    }
    Surface* textureSurface = Surface::FromHandle(state_.render[RenderState::kTextureHandle]);
    SurfaceImage* texture = textureSurface != nullptr ? &textureSurface->image : nullptr;
    // Stays null when no viewport is current. The draw then covers the whole render target, while
    // RouteDraw still gets the null and can tell the two cases apart.
    const D3dViewport2* viewport = currentViewport_ != nullptr ? currentViewport_->Values() : nullptr;
    Draw draw = {.device = state_,
                 .texture = texture,
                 .viewport = viewport != nullptr ? RectOf(*viewport) : WholeRect(renderTarget_->Extent()),
                 .mesh = std::move(*mesh),
                 .state = BuildDrawState(state_, currentViewport_, texture, *vertexKind)};
    // Sky and water come before routing and logging, so that both see the draw as these two leave
    // it.
    ApplySkyGradient(draw);
    ApplyWater(draw);
    const GpuTarget target = RouteDraw(*renderTarget_, viewport, draw);
    // Must come before Draw3D, which takes the mesh away: the log reads its first vertex.
    LogDraw(draw, batch);
    gpuContext.Draw3D(target, draw.state, std::move(draw.mesh));
}

HRESULT Device::DrawPrimitive(D3dPrimitive primitive, D3dVertexType type, const D3dVertex* vertices,
                              uint32_t count, uint32_t /*flags*/) {
    const std::lock_guard lock(graphicsLock);
    DrawVertices({primitive, type, ArrayOf(vertices, count)});
    return kOk;
}

HRESULT Device::DrawIndexedPrimitive(D3dPrimitive primitive, D3dVertexType type, const D3dVertex* vertices,
                                     uint32_t vertexCount, const uint16_t* indices, uint32_t indexCount,
                                     uint32_t /*flags*/) {
    const std::lock_guard lock(graphicsLock);
    // The indices are set even when the game passes null. Such a draw has an empty index list and
    // is dropped, rather than drawn as if it were not indexed.
    DrawVertices({primitive, type, ArrayOf(vertices, vertexCount), ArrayOf(indices, indexCount)});
    return kOk;
}

HRESULT Device::Begin(D3dPrimitive primitive, D3dVertexType type, uint32_t /*flags*/) {
    const std::lock_guard lock(graphicsLock);
    // Replaces a collection that was never ended, along with what it had gathered. Leaving
    // indexedVertices unset makes Vertex the accepted call and Index the refused one.
    collection_ = Collection{primitive, type};
    return kOk;
}

HRESULT Device::BeginIndexed(D3dPrimitive primitive, D3dVertexType type, const D3dVertex* vertices,
                             uint32_t count, uint32_t /*flags*/) {
    const std::lock_guard lock(graphicsLock);
    // From here until End, only Index is accepted, as the vertices are already given.
    collection_ = Collection{primitive, type, ArrayOf(vertices, count)};
    return kOk;
}

HRESULT Device::Vertex(const D3dVertex* vertex) {
    const std::lock_guard lock(graphicsLock);
    if (!collection_ || collection_->indexedVertices || vertex == nullptr) {
        return kInvalidArgument;
    }
    collection_->vertices.push_back(*vertex);
    return kOk;
}

HRESULT Device::Index(uint16_t index) {
    const std::lock_guard lock(graphicsLock);
    if (!collection_ || !collection_->indexedVertices) {
        return kInvalidArgument;
    }
    collection_->indices.push_back(index);
    return kOk;
}

HRESULT Device::End(uint32_t /*flags*/) {
    const std::lock_guard lock(graphicsLock);
    if (!collection_) {
        return kInvalidArgument;
    }
    // The batch only views the arrays inside collection_, so the collection may be reset only
    // after DrawVertices has returned.
    Batch batch = {collection_->primitive, collection_->vertexType, collection_->vertices};
    if (collection_->indexedVertices) {
        batch.vertices = *collection_->indexedVertices;
        // Set even if Index was never called, in which case MeshOf finds no indices and nothing is
        // drawn.
        batch.indices = collection_->indices;
    }
    DrawVertices(batch);
    collection_.reset();
    return kOk;
}

}  // namespace vantral
