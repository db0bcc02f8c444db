// The structures, states and results of Direct3D 5.
#pragma once

#include <array>
#include <cstdint>

#include "core/graphics/gl/shader_blocks.h"
#include "core/win32/com.h"

namespace vantral {

// Both have the top bit set, which makes them failures as an HRESULT.
constexpr HRESULT kD3dErrNoViewports = 0x88760304;
constexpr HRESULT kD3dErrNoCurrentViewport = 0x88760307;

using Vec3 = std::array<float, 3>;

// Only the first value is written out and the others count on from it, up to 6 for the fan. The
// order is therefore part of the interface, here and in the two enums below.
enum class D3dPrimitive : uint32_t {
    kPointList = 1,
    kLineList,
    kLineStrip,
    kTriangleList,
    kTriangleStrip,
    kTriangleFan
};
enum class D3dVertexType : uint32_t { kUnlit = 1, kLit, kPreTransformed };
enum class D3dTransform : uint32_t { kWorld = 1, kView, kProjection };

// All three types of vertex. An unlit one has its normal in place of the three fields after the position.
struct D3dVertex {
    Vec3 position;
    float rhw;  // of a pre-transformed vertex
    uint32_t diffuse;
    uint32_t specular;
    // The texture coordinates start at byte 24 in all three types, because a normal takes the same
    // 12 bytes as rhw and the two colours.
    float u;
    float v;
};
// The game hands over vertices in this layout, so neither the size nor the order of the fields may
// change.
static_assert(sizeof(D3dVertex) == 32);

// Each value is written out because the numbering has gaps, such as 2, 5 and 6.
enum class RenderState : uint32_t {
    kTextureHandle = 1,
    // Sets the address mode of both axes at once; kTextureAddressU and kTextureAddressV set one
    // each.
    kTextureAddress = 3,
    kTexturePerspective = 4,
    kZEnable = 7,
    kFillMode = 8,
    kShadeMode = 9,
    kZWriteEnable = 14,
    kAlphaTestEnable = 15,
    kTextureMag = 17,
    kTextureMin = 18,
    kSrcBlend = 19,
    kDestBlend = 20,
    kTextureMapBlend = 21,
    kCullMode = 22,
    kZFunc = 23,
    kAlphaRef = 24,
    kAlphaFunc = 25,
    kAlphaBlendEnable = 27,
    kFogEnable = 28,
    kSpecularEnable = 29,
    kFogColour = 34,
    kFogTableMode = 35,
    kFogTableStart = 36,
    kFogTableEnd = 37,
    kFogTableDensity = 38,
    kColourKeyEnable = 41,
    kTextureAddressU = 44,
    kTextureAddressV = 45,
    kZBias = 47,
};

// Counts on from 1 without a gap, so a new entry in the middle would renumber those after it.
enum class LightState : uint32_t {
    kMaterial = 1,
    kAmbient,
    kColourModel,
    kFogMode,
    kFogStart,
    kFogEnd,
    kFogDensity
};

// Values of the states.
constexpr uint32_t kD3dAddressWrap = 1;
constexpr uint32_t kD3dAddressBorder = 4;
constexpr uint32_t kD3dFillWireframe = 2;
constexpr uint32_t kD3dFillSolid = 3;
constexpr uint32_t kD3dShadeFlat = 1;
constexpr uint32_t kD3dShadeGouraud = 2;
constexpr uint32_t kD3dFilterNearest = 1;
// Unlike the nearest filter above, this one picks among mip levels.
constexpr uint32_t kD3dFilterMipNearest = 3;
constexpr uint32_t kD3dBlendZero = 1;
constexpr uint32_t kD3dBlendOne = 2;
constexpr uint32_t kD3dBlendSrcAlphaSaturate = 11;
// This and the next stand for a pair: given as the source blend, they settle the destination blend
// too.
constexpr uint32_t kD3dBlendBothSrcAlpha = 12;
constexpr uint32_t kD3dBlendBothInvSrcAlpha = 13;
constexpr uint32_t kD3dTextureBlendModulate = 2;
constexpr uint32_t kD3dCullNone = 1;
constexpr uint32_t kD3dCullAnticlockwise = 3;
constexpr uint32_t kD3dCompareNever = 1;
constexpr uint32_t kD3dCompareLessEqual = 4;
constexpr uint32_t kD3dCompareAlways = 8;
constexpr uint32_t kD3dColourModelRgb = 2;

// Bits that can be combined: 3 clears both the colour and the depth.
constexpr uint32_t kD3dClearTarget = 1;
constexpr uint32_t kD3dClearZBuffer = 2;

// Flags for walking a list, such as a viewport's lights, from its first or its last entry.
constexpr uint32_t kD3dNextHead = 2;
constexpr uint32_t kD3dNextTail = 4;

// The older form gives the clip volume as pixels per unit and as half extents. It is as long as
// D3dViewport2, so the size field cannot tell the two apart.
struct D3dViewport {
    uint32_t size;
    uint32_t x;
    uint32_t y;
    uint32_t width;
    uint32_t height;
    float scaleX;
    float scaleY;
    float maxX;
    float maxY;
    float minZ;
    float maxZ;
};
static_assert(sizeof(D3dViewport) == 44);

// The newer form gives the clip volume as a box. clipX is its left edge and clipY its top, from
// which the height runs downwards: a volume from -1 to 1 both ways has clipX -1, clipY 1 and
// extents of 2.
struct D3dViewport2 {
    uint32_t size;
    uint32_t x;
    uint32_t y;
    uint32_t width;
    uint32_t height;
    float clipX;
    float clipY;
    float clipWidth;
    float clipHeight;
    float minZ;
    float maxZ;
};
static_assert(sizeof(D3dViewport2) == 44);

enum class D3dLightType : uint32_t { kPoint = 1, kSpot, kDirectional, kParallelPoint };

// Bits of D3dLight2's flags, which can be set together.
constexpr uint32_t kD3dLightActive = 1;
constexpr uint32_t kD3dLightNoSpecular = 2;

// The older D3DLIGHT ends before the flags.
struct D3dLight2 {
    uint32_t size;
    D3dLightType type;
    gpu::Vec4 colour;
    Vec3 position;
    Vec3 direction;
    float range;
    float falloff;
    Vec3 attenuation;
    float theta;
    float phi;
    // Starts at byte 76, which is thus the length of the older structure.
    uint32_t flags;
};
static_assert(sizeof(D3dLight2) == 80);

// The four colours are red, green, blue and alpha. Viewport::Clear takes its background from the
// diffuse one.
struct D3dMaterial {
    uint32_t size;
    gpu::Vec4 diffuse;
    gpu::Vec4 ambient;
    gpu::Vec4 specular;
    gpu::Vec4 emissive;
    float power;
    uint32_t texture;
    uint32_t rampSize;
};
static_assert(sizeof(D3dMaterial) == 80);

struct D3dPrimitiveCaps {
    uint32_t size;
    uint32_t misc;
    uint32_t raster;
    uint32_t zCompare;
    uint32_t srcBlend;
    uint32_t destBlend;
    uint32_t alphaCompare;
    uint32_t shade;
    uint32_t texture;
    uint32_t textureFilter;
    uint32_t textureBlend;
    uint32_t textureAddress;
    uint32_t stippleWidth;
    uint32_t stippleHeight;
};
static_assert(sizeof(D3dPrimitiveCaps) == 56);

// At its longest, that of DirectX 6. DirectX 5's has 204 bytes.
struct D3dDeviceDesc {
    struct TransformCaps {
        uint32_t size;
        uint32_t caps;
    };
    struct LightingCaps {
        uint32_t size;
        uint32_t caps;
        uint32_t model;
        uint32_t lightCount;
    };

    uint32_t size;
    uint32_t flags;
    uint32_t colourModel;
    uint32_t deviceCaps;
    TransformCaps transformCaps;
    BOOL clipping;
    LightingCaps lightingCaps;
    D3dPrimitiveCaps lineCaps;
    D3dPrimitiveCaps triangleCaps;
    uint32_t renderBitDepths;
    uint32_t zBufferBitDepths;
    uint32_t maxBufferSize;
    uint32_t maxVertexCount;
    uint32_t minTextureWidth;
    uint32_t minTextureHeight;
    uint32_t maxTextureWidth;
    uint32_t maxTextureHeight;
    // Starts at byte 188, so DirectX 5's 204 bytes take in the first four of these sixteen.
    uint32_t laterCaps[16];
};
static_assert(sizeof(D3dDeviceDesc) == 252);

// Followed by the hardware's and the software's description, each as long as the caller's DirectX had it.
struct D3dFindDeviceResult {
    uint32_t size;
    // Its 16 bytes bring the fixed part to 20, where the first description starts.
    Guid guid;
};
static_assert(sizeof(D3dFindDeviceResult) == 20);

struct D3dStats {
    uint32_t size;
    uint32_t counts[5];
};
static_assert(sizeof(D3dStats) == 24);

// Has no size field at its head, so its length cannot be checked at run time.
struct D3dClipStatus {
    uint32_t flags;
    uint32_t status;
    // The least and greatest x, then y, then z.
    float extents[6];
};
static_assert(sizeof(D3dClipStatus) == 32);

}  // namespace vantral
