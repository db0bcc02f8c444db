/*
 * Translates the raw states and matrices of a DeviceState into the DrawState for one draw.
 * BuildDrawState takes the pipeline settings from CallOf, then fills the shader's constants:
 * shading and clip volume for every draw, fog, matrices and lights only where the draw calls for
 * them. It writes nothing back to the device, so each draw starts from what the game last set.
 * SetRenderState accepts any number, which is why the helpers here replace values outside an
 * enumeration's range instead of trusting them, and why Choice stands in for zeros.
 */
#include "core/graphics/d3d/device_state.h"

#include "common/text.h"
#include "core/graphics/context/canvas.h"
#include "core/graphics/d3d/material.h"
#include "core/graphics/ddraw/surface_image.h"
#include "core/platform/log.h"

namespace vantral {
namespace {

using enum RenderState;

// States are stored as 32-bit integers, so a float goes in as its bits, here 0x3F800000, and
// AsFloat turns them back into 1.0.
constexpr uint32_t kFloatOne = std::bit_cast<uint32_t>(1.0F);

// The depth buffer's smallest steps that one step of the game's bias stands for.
constexpr float kDepthBiasUnits = -16;

// A starting value for the constructor, which also serves later draws: Choice returns to it when
// the game has set a state to 0.
struct InitialValue {
    RenderState state;
    uint32_t value;
};

// Every other state begins at 0.
constexpr InitialValue initialValueTable[] = {
    {kTextureAddress, kD3dAddressWrap},
    {kTexturePerspective, 1},
    {kFillMode, kD3dFillSolid},
    {kShadeMode, kD3dShadeGouraud},
    {kZWriteEnable, 1},
    {kTextureMag, kD3dFilterNearest},
    {kTextureMin, kD3dFilterNearest},
    {kSrcBlend, kD3dBlendOne},
    {kDestBlend, kD3dBlendZero},
    {kTextureMapBlend, kD3dTextureBlendModulate},
    {kCullMode, kD3dCullAnticlockwise},
    {kZFunc, kD3dCompareLessEqual},
    {kAlphaFunc, kD3dCompareAlways},
    {kFogTableEnd, kFloatOne},
    {kFogTableDensity, kFloatOne},
    {kTextureAddressU, kD3dAddressWrap},
    {kTextureAddressV, kD3dAddressWrap},
};

// The renderer's enumerations have Direct3D's order but count from 0.
template <typename Enum>
Enum Renumbered(uint32_t value, uint32_t first, uint32_t last, Enum otherwise) {
    // With first 1 and last 4, the value 1 becomes 0 and 4 becomes 3, while 0 and 5 give
    // otherwise. The cast is sound only if the target enumeration has the same order without gaps.
    return value >= first && value <= last ? static_cast<Enum>(value - first) : otherwise;
}

gpu::Wrap WrapOf(uint32_t address) {
    return Renumbered(address, kD3dAddressWrap, kD3dAddressBorder, gpu::Wrap::kRepeat);
}

gpu::FogMode FogModeOf(uint32_t mode) {
    // Fog modes count from 0 on both sides, so the number stays as it is, and anything above
    // kLinear means no fog.
    return Renumbered(mode, 0, static_cast<uint32_t>(gpu::FogMode::kLinear), gpu::FogMode::kNone);
}

gpu::BlendFactor FactorOf(uint32_t blend) {
    switch (blend) {
    case kD3dBlendBothSrcAlpha: return gpu::BlendFactor::kSrcAlpha;
    case kD3dBlendBothInvSrcAlpha: return gpu::BlendFactor::kInvSrcAlpha;
    // A source state of 0 ends up as kOne, which matches its starting value.
    default: return Renumbered(blend, kD3dBlendZero, kD3dBlendSrcAlphaSaturate, gpu::BlendFactor::kOne);
    }
}

// A source factor for "both" also sets the destination's, to its opposite.
uint32_t DestinationBlend(const DeviceState& device) {
    // With kD3dBlendBothSrcAlpha as the source, the destination becomes kD3dBlendBothInvSrcAlpha,
    // which FactorOf turns into kInvSrcAlpha. At an alpha of 0.25 the result is a quarter of the
    // new colour and three quarters of the old, whatever kDestBlend says.
    switch (device.render[kSrcBlend]) {
    case kD3dBlendBothSrcAlpha: return kD3dBlendBothInvSrcAlpha;
    case kD3dBlendBothInvSrcAlpha: return kD3dBlendBothSrcAlpha;
    // Choice matters here: a raw 0 would leave FactorOf with kOne and add the old picture to the
    // new, whereas the starting value is kD3dBlendZero.
    default: return device.Choice(kDestBlend);
    }
}

gpu::Cull CullOf(uint32_t mode) {
    return Renumbered(mode, kD3dCullNone, kD3dCullAnticlockwise, gpu::Cull::kAnticlockwise);
}

gpu::Filter FilterOf(uint32_t magnification, uint32_t minification) {
    // One filter serves both directions, so a draw counts as nearest only if both ask for it.
    // Nearest magnification with linear minification gives linear.
    const bool nearest = magnification == kD3dFilterNearest &&
                         (minification == kD3dFilterNearest || minification == kD3dFilterMipNearest);
    return nearest ? gpu::Filter::kNearest : gpu::Filter::kLinear;
}

float DepthBiasOf(uint32_t bias) {
    static uint32_t lastLogged = 0;
    // Remembers the last bias so that a run of draws with the same one does not build the log key
    // each time. LogOnce still catches biases that alternate. The memory is shared by all devices.
    if (bias != 0 && std::exchange(lastLogged, bias) != bias) {
        LogOnce(FormatToString("zbias-%u", bias), "the game uses depth bias %u", bias);
    }
    // A bias of 2 gives -32. The minus sign lowers the depth, so a larger bias passes a less-equal
    // test against the same surface more easily.
    return kDepthBiasUnits * static_cast<float>(bias);
}

gpu::DrawCall CallOf(const DeviceState& device) {
    const auto& render = device.render;
    gpu::DrawCall call = {
        .kind = render[kShadeMode] == kD3dShadeFlat ? gpu::Program::kSceneFlat : gpu::Program::kScene,
        .sampling = {FilterOf(render[kTextureMag], render[kTextureMin]), WrapOf(render[kTextureAddressU]),
                     WrapOf(render[kTextureAddressV])},
        // Also without blending, so that a draw never makes the picture transparent.
        .blendMode = gpu::BlendMode::kFactors,
        .depthWrite = render.On(kZWriteEnable),
        .cull = CullOf(render[kCullMode]),
        .wireframe = render[kFillMode] == kD3dFillWireframe,
        .depthBias = DepthBiasOf(render[kZBias]),
    };
    // With blending off, the factors keep the defaults of gpu::DrawCall, as depthFunc does below
    // with depth testing off.
    if (render.On(kAlphaBlendEnable)) {
        call.srcFactor = FactorOf(render[kSrcBlend]);
        call.dstFactor = FactorOf(DestinationBlend(device));
    }
    if (render.On(kZEnable)) {
        call.depthFunc =
            Renumbered(render[kZFunc], kD3dCompareNever, kD3dCompareAlways, gpu::Compare::kLessEqual);
    }
    return call;
}

// Games gave the reference either as a byte or in 16.16 fixed point.
float AlphaReferenceOf(uint32_t value) {
    // A byte of 128 gives about 0.502, and 0x8000 in fixed point gives 0.5. Full opacity is 1.0
    // either way, from 255 or from 65,536.
    return static_cast<float>(value) / (value <= UINT8_MAX ? 255.0F : 65536.0F);
}

void SetShading(gpu::CB& constants, const DeviceState& device, const SurfaceImage* texture) {
    const auto flag = [](bool on, int32_t bit) { return on ? bit : 0; };
    const bool textured = texture != nullptr;
    // Each texture flag tests textured first, which keeps a null texture from being dereferenced.
    // The texture's having a key and the game's wish to use it are separate flags.
    constants.flags = flag(textured, gpu::kShadeTextured) |
                      flag(textured && texture->pixels.format.HasAlpha(), gpu::kShadeTextureHasAlpha) |
                      flag(textured && texture->srcKey, gpu::kShadeTextureHasColourKey) |
                      flag(device.render.On(kColourKeyEnable), gpu::kShadeColourKeying) |
                      flag(device.render.On(kAlphaTestEnable), gpu::kShadeAlphaTest) |
                      flag(device.render.On(kSpecularEnable), gpu::kShadeSpecular);
    constants.textureBlend = device.Choice(kTextureMapBlend);
    constants.alphaFunc = device.Choice(kAlphaFunc);
    constants.alphaRef = AlphaReferenceOf(device.render[kAlphaRef]);
}

void SetFog(gpu::CB& constants, const DeviceState& device) {
    constants.fogColour = ColourOfArgb(device.render[kFogColour]);
    constants.fogTableMode = FogModeOf(device.render[kFogTableMode]);
    constants.fogTableStart = device.render.AsFloat(kFogTableStart);
    constants.fogTableEnd = device.render.AsFloat(kFogTableEnd);
    constants.fogTableDensity = device.render.AsFloat(kFogTableDensity);
    constants.vertexFogStart = device.light.AsFloat(LightState::kFogStart);
    constants.vertexFogEnd = device.light.AsFloat(LightState::kFogEnd);
    constants.vertexFogDensity = device.light.AsFloat(LightState::kFogDensity);
    // Table fog takes precedence, and fog from the vertices applies only without it. If the
    // setting is 0, vertexFogMode keeps its default although vertexFog is on.
    if (constants.fogTableMode == gpu::FogMode::kNone) {
        constants.vertexFog = 1;
        if (settings.vertexFog != 0) {
            constants.vertexFogMode = static_cast<float>(FogModeOf(device.light[LightState::kFogMode]));
        }
    }
}

void SetClipVolume(gpu::CB& constants, const D3dViewport2* viewport) {
    // Used without viewport data: x from -1 to 1, y from 1 down to -1, depth from 0 to 1.
    constexpr D3dViewport2 kStandard = {
        .clipX = -1, .clipY = 1, .clipWidth = 2, .clipHeight = 2, .minZ = 0, .maxZ = 1};
    const D3dViewport2& volume = viewport != nullptr ? *viewport : kStandard;
    // A zero width or height is replaced so that the volume does not collapse. Depth is treated
    // likewise below: minZ and maxZ both at 0.5 become 0.5 and 1.5.
    constants.clip = {volume.clipX, volume.clipY,
                      volume.clipWidth != 0 ? volume.clipWidth : kStandard.clipWidth,
                      volume.clipHeight != 0 ? volume.clipHeight : kStandard.clipHeight};
    constants.minZ = volume.minZ;
    constants.maxZ = volume.maxZ != volume.minZ ? volume.maxZ : volume.minZ + 1;
}

// Multiplies a row vector by the matrix, so a translation sits in the matrix's fourth row. It
// moves a vector whose w is 1 and leaves one whose w is 0 alone.
gpu::Vec4 Transform(const gpu::Vec4& row, const gpu::Matrix& matrix) {
    gpu::Vec4 result{};
    for (size_t column = 0; column < result.size(); ++column) {
        result[column] = row[0] * matrix[0][column] + row[1] * matrix[1][column] +
                         row[2] * matrix[2][column] + row[3] * matrix[3][column];
    }
    return result;
}

gpu::Vec4 WithW(const gpu::Vec4& vector, float w) { return {vector[0], vector[1], vector[2], w}; }
gpu::Vec4 WithW(const Vec3& vector, float w) { return {vector[0], vector[1], vector[2], w}; }

float ShaderTypeOf(D3dLightType type) {
    switch (type) {
    case D3dLightType::kSpot:
    case D3dLightType::kDirectional: return static_cast<float>(type);
    case D3dLightType::kParallelPoint: return static_cast<float>(D3dLightType::kDirectional);
    // An unknown type is lit as a point light.
    default: return static_cast<float>(D3dLightType::kPoint);
    }
}

gpu::LightT DrawLightOf(const D3dLight2& light, const gpu::Matrix& view) {
    const gpu::Vec4 colour = WithW(light.colour, 1);
    // The light moves into view space, its position with w = 1 and its direction with w = 0, so
    // that only the position takes the view's translation. Once transformed, the spare fourth
    // components carry other numbers: type, range and falloff. Attenuation of all zeros becomes
    // {1, 0, 0}, a constant factor of 1. The spot angles are full cones, hence the halving: 120
    // degrees gives a cosine of 0.5.
    return {
        .diffuse = colour,
        .specular = (light.flags & kD3dLightNoSpecular) == 0 ? colour : gpu::Vec4{},
        .position = WithW(Transform(WithW(light.position, 1), view), ShaderTypeOf(light.type)),
        .direction = WithW(Transform(WithW(light.direction, 0), view), light.range),
        .attenuation = WithW(light.attenuation == Vec3{} ? Vec3{1, 0, 0} : light.attenuation, light.falloff),
        .spot = {std::cos(light.theta / 2), std::cos(light.phi / 2), 1, 0},
    };
}

void SetLighting(gpu::CB& constants, const DeviceState& device, const Viewport* viewport) {
    constexpr D3dMaterial kWhite = {.diffuse = {1, 1, 1, 1}, .ambient = {1, 1, 1, 1}};
    const D3dMaterial* chosen = Material::FromHandle(device.light[LightState::kMaterial]);
    // Without a material for the handle, white stands in and lets the lights' own colours through.
    const D3dMaterial& material = chosen != nullptr ? *chosen : kWhite;
    constants.lighting = 1;
    constants.ambient = WithW(ColourOfArgb(device.light[LightState::kAmbient]), 1);
    constants.materialDiffuse = material.diffuse;
    constants.materialAmbient = material.ambient;
    constants.materialSpecular = material.specular;
    constants.materialEmissive = material.emissive;
    constants.materialPower = material.power;
    // Ambient light and the material still apply without a viewport; only the list of lights is
    // lost.
    if (viewport == nullptr) {
        return;
    }
    for (const ComPtr<Light>& light : viewport->Lights()) {
        // Inactive lights take up no slot, and active ones beyond kMaxLights are dropped, which
        // keeps the write below inside the array.
        if ((light->Values().flags & kD3dLightActive) != 0 && constants.lightCount < gpu::kMaxLights) {
            constants.lights[constants.lightCount++] = DrawLightOf(light->Values(), device.view);
        }
    }
}

}  // namespace

// Sends each row of first through second, so for row vectors first acts before second. The result
// is a new matrix, so the caller may assign it to either operand.
gpu::Matrix MultiplyMatrix(const gpu::Matrix& first, const gpu::Matrix& second) {
    return {Transform(first[0], second), Transform(first[1], second), Transform(first[2], second),
            Transform(first[3], second)};
}

DeviceState::DeviceState(bool hasZBuffer) {
    for (const InitialValue& initial : initialValueTable) {
        render[initial.state] = initial.value;
    }
    // Kept out of the table because it depends on the render target and not on a fixed value.
    render[kZEnable] = hasZBuffer ? 1 : 0;
    light[LightState::kColourModel] = kD3dColourModelRgb;
}

uint32_t DeviceState::Choice(RenderState state) const {
    // Built once, on first use. The false affects only kZEnable, so asking Choice for that state
    // would always give 0 when it is off.
    static const DeviceState initial(false);
    // If the game sets kAlphaFunc to 0, this gives kD3dCompareAlways, and the alpha test rejects
    // nothing.
    return render.On(state) ? render[state] : initial.render[state];
}

DrawState BuildDrawState(const DeviceState& device, const Viewport* viewport, SurfaceImage* texture,
                         gpu::VertexKind vertexKind) {
    DrawState state = {.call = CallOf(device),
                       .texture = texture != nullptr ? texture->GpuTextureForDraw() : nullptr};
    gpu::CB& constants = state.constants;
    constants.vertexKind = vertexKind;
    // Asks for the GPU texture and not the image: if GpuTextureForDraw gave null, the draw must be
    // shaded as untextured.
    SetShading(constants, device, state.texture != nullptr ? texture : nullptr);
    SetClipVolume(constants, viewport != nullptr ? viewport->Values() : nullptr);
    if (device.render.On(kFogEnable)) {
        SetFog(constants, device);
    }
    // Pre-transformed vertices need no matrices. For the others world comes first and view second,
    // the order in which MultiplyMatrix applies them.
    if (vertexKind != gpu::VertexKind::kPreTransformed) {
        state.worldView = MultiplyMatrix(device.world, device.view);
        constants.projection = device.projection;
    }
    // Only unlit vertices get lights; the other kinds leave the lighting constants at their
    // defaults.
    if (vertexKind == gpu::VertexKind::kUnlit) {
        SetLighting(constants, device, viewport);
    }
    return state;
}

}  // namespace vantral
