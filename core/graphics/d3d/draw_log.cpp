// The log's lines about draws. The first of each kind tell how an unfamiliar game draws.
#include <bitset>

#include "core/graphics/census.h"
#include "core/graphics/d3d/draw.h"
#include "core/platform/log.h"

namespace vantral {
namespace {

using enum RenderState;

// Bounds both the log and the list that LogNewFog searches for every fogged draw.
constexpr size_t kMaxFogLines = 24;

int VertexKindNumber(const Draw& draw) { return static_cast<int>(draw.state.constants.vertexKind); }

// Writes one line for every draw and a second for those whose look depends on more than depth and
// texture. The mesh has a first vertex, since MeshOf gives no mesh for an empty batch.
void TakeCensus(const Draw& draw, const Batch& batch) {
    const DeviceState& device = draw.device;
    const gpu::CB& constants = draw.state.constants;
    const GpuTexture* texture = draw.state.texture;
    const gpu::Vertex& first = draw.mesh.vertices.front();
    // The hash comes from the game's surface image, whereas the texture above is the one the
    // renderer binds. Zero stands for no surface.
    const uint32_t hash = draw.texture != nullptr ? draw.texture->PixelHash() : 0;
    const auto on = [&](RenderState state) { return device.render.On(state); };
    CensusLog(
        "vt=%d pt=%d n=%zu idx=%zu vp=%d,%d %dx%d tex=%d blend=%d z=%d/%d fog=%d "
        "first=(%.1f,%.1f,%.3f,%.3f) hash=%08x",
        VertexKindNumber(draw), static_cast<int>(batch.primitive), draw.mesh.vertices.size(),
        draw.mesh.indices.size(), draw.viewport.left, draw.viewport.top, draw.viewport.Width(),
        draw.viewport.Height(), texture != nullptr, on(kAlphaBlendEnable), on(kZEnable), on(kZWriteEnable),
        on(kFogEnable), first.position[0], first.position[1], first.position[2], first.position[3], hash);
    // Opaque, untested draws of untransformed vertices end here; blending, alpha test, colour key
    // or pre-transformed vertices each earn the second line.
    if (!on(kAlphaBlendEnable) && !on(kAlphaTestEnable) && !on(kColourKeyEnable) && !draw.PreTransformed()) {
        return;
    }
    const Size size = texture != nullptr ? texture->size : Size{};
    CensusLog(
        "    src=%u dst=%u tblend=%u key=%d texkey=%d texalpha=%d atest=%d/%u/%.2f tex %dx%d dif=%08x "
        "zw=%d hash=%08x",
        device.Choice(kSrcBlend), device.Choice(kDestBlend), constants.textureBlend, on(kColourKeyEnable),
        (constants.flags & gpu::kShadeTextureHasColourKey) != 0,
        (constants.flags & gpu::kShadeTextureHasAlpha) != 0, on(kAlphaTestEnable), constants.alphaFunc,
        constants.alphaRef, size.width, size.height, first.diffuse, on(kZWriteEnable), hash);
}

// This runs for every draw, so it does not ask LogOnce.
void LogFirstOfItsKind(const Draw& draw, const Batch& batch) {
    static std::bitset<64> seen;
    const int primitive = static_cast<int>(batch.primitive);
    // Packs the draw's kind into one number: bit 0 for indexed, the primitive from bit 1 and the
    // vertex kind from bit 4. Vertex kind 2, primitive 4, indexed gives 32 + 8 + 1 = 41. To fit
    // the 64 places without overlap, the primitive must stay below 8 and the vertex kind below 4.
    // The primitive is the game's, so a fan counts as a fan although its mesh holds separate
    // triangles.
    const size_t kind = VertexKindNumber(draw) << 4 | primitive << 1 | (batch.indices ? 1 : 0);
    if (seen[kind]) {
        return;
    }
    seen.set(kind);
    const gpu::Vec4& clip = draw.state.constants.clip;
    LogPrintf(
        "first draw: vertex type %d, primitive %d, %s, viewport %dx%d at %d,%d, clip %.3f %.3f %.3f %.3f",
        VertexKindNumber(draw), primitive, batch.indices ? "indexed" : "non-indexed", draw.viewport.Width(),
        draw.viewport.Height(), draw.viewport.left, draw.viewport.top, clip[0], clip[1], clip[2], clip[3]);
}

void LogNewFog(const Draw& draw) {
    static std::vector<std::array<uint32_t, 7>> seen;
    const auto& render = draw.device.render;
    const auto& light = draw.device.light;
    // The settings are compared as raw 32-bit values, so floats match only if their bits do. The
    // fog colour is not among them: a change of colour alone writes no new line.
    const std::array<uint32_t, 7> fog = {static_cast<uint32_t>(VertexKindNumber(draw)),
                                         render[kFogTableMode],
                                         render[kFogTableStart],
                                         render[kFogTableEnd],
                                         light[LightState::kFogMode],
                                         light[LightState::kFogStart],
                                         light[LightState::kFogEnd]};
    // Once the list is full it stops growing, and no later fog is logged, new or not.
    if (seen.size() == kMaxFogLines || std::ranges::find(seen, fog) != seen.end()) {
        return;
    }
    seen.push_back(fog);
    const gpu::CB& constants = draw.state.constants;
    // The ranges come from the constants made for the shader, not from the raw states in the key.
    // A vertex carries its own fog in the alpha of its specular colour.
    LogPrintf(
        "fog: vertex type %d, table mode %u (%.3f..%.3f, density %.4f), vertex fog mode %u (%.3f..%.3f), "
        "first vertex fog %u, colour %08x",
        VertexKindNumber(draw), render[kFogTableMode], constants.fogTableStart, constants.fogTableEnd,
        constants.fogTableDensity, light[LightState::kFogMode], constants.vertexFogStart,
        constants.vertexFogEnd, AlphaOf(draw.mesh.vertices.front().specular), render[kFogColour]);
}

}  // namespace

// The census does not depend on the log level. The static lists behind these lines have no lock of
// their own; they rely on the graphicsLock that the device's drawing methods hold.
void LogDraw(const Draw& draw, const Batch& batch) {
    if (CensusActive()) {
        TakeCensus(draw, batch);
    }
    if (settings.logLevel > 0) {
        LogFirstOfItsKind(draw, batch);
        if (draw.device.render.On(kFogEnable)) {
            LogNewFog(draw);
        }
    }
}

}  // namespace vantral
