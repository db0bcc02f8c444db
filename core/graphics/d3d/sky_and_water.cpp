/*
 * Redraws three parts of the game's scene by setting shader flags and constants on a draw that is
 * about to be sent: the painted sky gradient, the cloud layer and the water. A draw that does not
 * match is left as it is, apart from the cloud scroll, which is still followed while the dome is
 * switched off. The sky object in messageListObject and the verdict on the draw's texture decide
 * what matches. The shaders get their input through constant slots that such draws do not need for
 * their usual purpose.
 */
#include "core/graphics/d3d/sky_and_water.h"

#include "core/game/hooks/messages.h"
#include "core/platform/clock.h"
#include "core/platform/log.h"

namespace vantral {
namespace {

// The game's sky object.
constexpr size_t kSkyTextureScaleOffset = 264;
constexpr size_t kSkyUOffset = 272;
constexpr size_t kSkyVOffset = 280;

// A texture scale must lie strictly between these two to be used; ApplySkyDome takes 1 instead of
// one outside them.
constexpr float kSmallestTextureScale = 0.01F;
constexpr float kLargestTextureScale = 100;

// Both counts are allowed themselves. The lower one also keeps SteepnessOf from being given an
// empty mesh.
constexpr size_t kFewestTentVertices = 5;
constexpr size_t kMostTentVertices = 64;
// Height over radius, both limits excluded. A flat mesh gives 0 and so fails the first.
constexpr double kFlattestTent = 0.05;
constexpr double kSteepestTent = 5;

// The water's clock starts afresh each hour, before a float grows too coarse for it.
constexpr uint64_t kWaterPeriodMicros = 3'600'000'000;
constexpr float kWaterStrength = 1;
constexpr float kWaterPatternScale = 3;

// Copies the bytes because the object has no declared type here. The caller must have checked that
// messageListObject is not null.
float SkyField(size_t offset) {
    float value = 0;
    std::memcpy(&value, static_cast<const uint8_t*>(messageListObject) + offset, sizeof value);
    return value;
}

// Packs one row of a matrix with an unrelated number in the fourth place, to save a constant.
gpu::Vec4 AxisOf(const gpu::Vec4& row, float w) { return {row[0], row[1], row[2], w}; }

bool HasGradientTexture(const Draw& draw) {
    return draw.state.texture != nullptr && draw.texture->Verdict().isGradient && settings.skyDome != 0;
}

// The tent's height over its radius; 0 for something flat.
double SteepnessOf(std::span<const gpu::Vertex> tent) {
    // Needs at least one vertex, as the highest one is read without a check.
    const gpu::Vec4& top = std::ranges::max_element(tent, {}, [](const gpu::Vertex& vertex) {
                               return vertex.position[1];
                           })->position;
    double heights = 0;
    double radii = 0;
    for (const gpu::Vertex& vertex : tent) {
        const auto [x, y, z, w] = vertex.position;
        // Vertices less than one unit below the top say nothing about the slope and are left out.
        // With the top at height 10 and four corners at height 0 and distance 20, the sums are 40
        // and 80, which gives 0.5.
        if (y <= top[1] - 1) {
            heights += top[1] - y;
            radii += std::hypot(x - top[0], z - top[2]);
        }
    }
    return radii > 0 ? heights / radii : 0;
}

}  // namespace

bool IsSky(const Draw& draw) { return messageListObject != nullptr || HasGradientTexture(draw); }

void ApplySkyGradient(Draw& draw) {
    gpu::CB& constants = draw.state.constants;
    const size_t vertexCount = draw.mesh.vertices.size();
    if (constants.vertexKind != gpu::VertexKind::kLit || !HasGradientTexture(draw) ||
        vertexCount < kFewestTentVertices || vertexCount > kMostTentVertices) {
        return;
    }
    const double steepness = SteepnessOf(draw.mesh.vertices);
    if (steepness > kFlattestTent && steepness < kSteepestTent) {
        const gpu::Matrix& view = draw.device.view;
        const float halfTexel = 0.5F / static_cast<float>(draw.state.texture->size.height);
        // Lit vertices bring their own colours, so the first light's slot is free to carry the
        // view's axes. Row 1 of the view matrix is the world's up direction as the camera sees it;
        // the tent's steepness and half a texel of the texture's height travel in the fourth
        // places.
        constants.flags |= gpu::kShadeSkyGradient;
        constants.lights[0].diffuse = AxisOf(view[1], static_cast<float>(steepness));
        constants.lights[0].specular = AxisOf(view[0], halfTexel);
        constants.lights[0].ambient = AxisOf(view[2], 0);
        LogOnce("skygradient",
                "sky: painted sky gradient drawn by height above the horizon (tent of %zu vertices, "
                "height/radius %.2f)",
                vertexCount, steepness);
    }
}

DomeScroll::Offsets DomeScroll::Follow(const void* sky, Offsets offsets) {
    // A different sky object starts afresh at half its own offsets. The last offsets are set too,
    // so the loop below sees no movement on that call.
    if (std::exchange(sky_, sky) != sky) {
        lastOffsets_ = offsets;
        scroll_ = {offsets[0] / 2, offsets[1] / 2};
    }
    for (size_t axis = 0; axis < offsets.size(); ++axis) {
        const float moved = offsets[axis] - lastOffsets_[axis];
        // A step of half a texture or more is taken for a wrap and adds nothing. From 0.10 to 0.14
        // the scroll gains 0.02; from 0.98 to 0.02 it stays where it was.
        scroll_[axis] += std::abs(moved) < 0.5F ? moved / 2 : 0;
        // Brings the scroll back into one repeat of the texture, also from below: -0.01 becomes
        // 0.99.
        scroll_[axis] -= std::floor(scroll_[axis]);
    }
    lastOffsets_ = offsets;
    return scroll_;
}

void ApplySkyDome(Draw& draw) {
    static DomeScroll domeScroll;
    const gpu::Matrix& view = draw.device.view;
    const gpu::Matrix& projection = draw.device.projection;
    if (messageListObject == nullptr || projection[0][0] == 0 || projection[1][1] == 0) {
        return;
    }
    // Comes before the test of the setting, so that the scroll stays in step while the dome is off
    // and does not jump when it is turned on.
    const auto [u, v] = domeScroll.Follow(messageListObject, {SkyField(kSkyUOffset), SkyField(kSkyVOffset)});
    if (settings.skyDome == 0) {
        return;
    }
    const float given = SkyField(kSkyTextureScaleOffset);
    // A NaN fails both comparisons and so gives 1 as well.
    const float scale = given > kSmallestTextureScale && given < kLargestTextureScale ? given : 1;
    const float depthToW = projection[2][3] != 0 ? projection[2][3] : 1;

    gpu::CB& constants = draw.state.constants;
    constants.flags |= gpu::kShadeSkyDome;
    constants.skyDome = {AxisOf(view[0], 0),
                         AxisOf(view[1], 0),
                         AxisOf(view[2], 0),
                         {projection[0][0], projection[1][1], 2 * scale, depthToW}};
    // Vertices already on the screen need no projection, so its first row can carry the scroll and
    // the off-centre terms. Those are read from the device's matrix, not from the constants
    // overwritten here.
    constants.projection[0] = {u, v, projection[2][0], projection[2][1]};
    LogOnce("skydome", "sky: cloud layer drawn on a dome (texture scale %.2f)", scale);
}

void ApplyWater(Draw& draw) {
    if (draw.PreTransformed() || draw.state.texture == nullptr || !draw.texture->Verdict().isWater ||
        settings.waterShader == 0) {
        return;
    }
    gpu::CB& constants = draw.state.constants;
    constants.flags |= gpu::kShadeWater;
    // The remainder is taken in whole microseconds, before any rounding: 3,600,500,000 becomes 0.5
    // seconds. Only the fourth places of the water's rows are written here.
    constants.water[0][3] = static_cast<float>(static_cast<double>(ClockMicros() % kWaterPeriodMicros) / 1e6);
    constants.water[1][3] = kWaterStrength;
    constants.water[2][3] = kWaterPatternScale;
    LogOnce("water-draw", "water: drawn with WATER: SHADER");
}

}  // namespace vantral
