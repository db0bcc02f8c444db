// The uniform blocks of the shaders, byte for byte as std140 lays them out.
#pragma once

#include <array>
#include <cstdint>

namespace vantral::gpu {

using Vec4 = std::array<float, 4>;

// Row-major, as in Direct3D: a point is a row, multiplied from the left.
using Matrix = std::array<Vec4, 4>;

constexpr int kMaxLights = 8;

enum class VertexKind : int32_t { kPreTransformed, kLit, kUnlit };

enum class FogMode : int32_t { kNone, kExp, kExp2, kLinear };

// The bits of CB::flags.
constexpr int32_t kShadeTextured = 1;
constexpr int32_t kShadeTextureHasAlpha = 2;
constexpr int32_t kShadeTextureHasColourKey = 4;
constexpr int32_t kShadeColourKeying = 8;
constexpr int32_t kShadeAlphaTest = 16;
constexpr int32_t kShadeSpecular = 32;
constexpr int32_t kShadeSkyDome = 64;
constexpr int32_t kShadeSkyGradient = 128;
constexpr int32_t kShadeWater = 256;

// One light, in view space.
struct LightT {
    Vec4 diffuse;
    Vec4 specular;
    Vec4 ambient;
    Vec4 position;     // w: 1 point, 2 spot, 3 directional
    Vec4 direction;    // w: the range, 0 for none
    Vec4 attenuation;  // constant, linear, quadratic; w: the spot's falloff
    Vec4 spot;         // the cosines of the inner and the outer cone's half angles
};

// The constants of a 3D draw, but for the world-view matrix, which changes far more often than any of them.
// The sky borrows fields that its vertices have no use for: the dome the projection's first row, the
// gradient the first light (see scene_fragment.glsl).
struct CB {
    Matrix skyDome;
    Matrix projection;
    Vec4 clip;  // the viewport's clip volume: x, y, width, height

    float minZ;
    float maxZ;
    float vertexFogMode;  // a FogMode; with kNone the vertices bring their own factor
    float vertexFogDensity;

    Vec4 targetSize;   // width, height and their reciprocals
    Vec4 tlTransform;  // from screen pixels to NDC: x scale, x offset, y scale, y offset

    VertexKind vertexKind;
    uint32_t textureBlend;  // a D3DTEXTUREBLEND
    int32_t flags;
    uint32_t alphaFunc;  // a D3DCMPFUNC

    float alphaRef;
    float fogTableStart;
    float fogTableEnd;
    float fogTableDensity;

    Vec4 fogColour;

    FogMode fogTableMode;
    int32_t vertexFog;
    int32_t lighting;
    int32_t lightCount;

    Vec4 ambient;
    Vec4 materialDiffuse;
    Vec4 materialAmbient;
    Vec4 materialSpecular;
    Vec4 materialEmissive;

    float materialPower;
    float padding;
    float vertexFogStart;
    float vertexFogEnd;

    std::array<LightT, kMaxLights> lights;
    std::array<Vec4, 6> water;  // in the w of the first three: seconds, strength, pattern scale
};
static_assert(sizeof(CB) == 1344);

// The constants of a screen-aligned quad.
struct QCB {
    Vec4 destination{};  // left, top, right, bottom in NDC
    Vec4 source{};       // textured: the same in texture units; pattern: its origin and cell size in pixels
    Vec4 colour{};
    int32_t keyedOrPhase = 0;       // textured: drop transparent texels; pattern: which cells are covered
    int32_t keepAlphaOrSmooth = 0;  // textured: write the texture's alpha; pattern: blur the cells' edges
    float depth = 0;
    int32_t padding = 0;
};
static_assert(sizeof(QCB) == 64);

}  // namespace vantral::gpu
