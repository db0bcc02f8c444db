// What Vantral's Direct3D device says that it can do.
#pragma once

#include "core/graphics/d3d/types.h"
#include "core/graphics/ddraw/types.h"

namespace vantral {

constexpr D3dPrimitiveCaps kPrimitiveCaps = {
    .size = sizeof(D3dPrimitiveCaps),
    .misc = 0x72,      // masking depth; every way of culling
    .raster = 0x61B1,  // dithering, depth test and bias, subpixel precision, vertex and table fog
    .zCompare = 0xFF,
    .srcBlend = 0x1FFF,
    .destBlend = 0x1FFF,
    .alphaCompare = 0xFF,
    .shade = 0xC528A,  // flat and Gouraud shading of colour, specular, alpha and fog
    .texture = 0x0D,   // perspective, alpha, colour keys
    .textureFilter = 0x3F,
    .textureBlend = 0xFF,
    .textureAddress = 0x0F,
};

constexpr D3dDeviceDesc kFullDeviceDesc = {
    .size = sizeof(D3dDeviceDesc),
    .flags = 0x7FF,  // every field up to maxVertexCount is valid
    .colourModel = kD3dColourModelRgb,
    .deviceCaps = 0x1FF1,  // float vertices, buffers and textures in any memory, DrawPrimitive
    .transformCaps = {.size = sizeof(D3dDeviceDesc::TransformCaps), .caps = 1},  // clipping
    .clipping = 1,
    // Point, spot and directional lights, in RGB.
    .lightingCaps = {.size = sizeof(D3dDeviceDesc::LightingCaps),
                     .caps = 7,
                     .model = 1,
                     .lightCount = gpu::kMaxLights},
    .lineCaps = kPrimitiveCaps,
    .triangleCaps = kPrimitiveCaps,
    .renderBitDepths = kDdBitDepth16 | kDdBitDepth32,
    .zBufferBitDepths = kDdBitDepth16 | kDdBitDepth24 | kDdBitDepth32,
    .maxVertexCount = UINT16_MAX,
    .minTextureWidth = 1,
    .minTextureHeight = 1,
    .maxTextureWidth = 2048,
    .maxTextureHeight = 2048,
};

// For the half of a device, hardware or software, that does not exist.
constexpr D3dDeviceDesc kEmptyDeviceDesc = {.size = sizeof(D3dDeviceDesc)};

constexpr PixelFormat textureFormatTable[] = {
    kFormat565,
    {16, 0x7C00, 0x03E0, 0x001F, 0x8000},
    {16, 0x0F00, 0x00F0, 0x000F, 0xF000},
    {16, 0x7C00, 0x03E0, 0x001F},
};

}  // namespace vantral
