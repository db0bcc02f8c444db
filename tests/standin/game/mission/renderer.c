/*
 * Owns the Direct3D device and draws lit boxes, their flat shadows and the reticle with it.
 * RendererStart has to come first, because the other functions share the device, viewport and
 * light it creates. A frame runs from BeginView, which reads the camera's matrices, through the
 * drawing calls to EndView. DrawBox splits a box into sides and DrawSide splits a side into a grid
 * of vertices, which Direct3D transforms, lights and fogs.
 */
#include "tests/standin/game/mission/renderer.h"

#include "tests/standin/game/mission/camera.h"
#include "tests/standin/lib/guest.h"

// Light and fog are worked out at the vertices, so a side is cut into patches.
enum { kPatchSize = 200, kMostPatches = 12 };

// The way the light travels, not the way to the sun. Its y has to stay negative, since DrawShadow
// divides by it.
static const Vector kSunRay = {{0.55F}, {-0.68F}, {0.48F}};

IDirect3DDevice2* device;

static IDirect3D2* direct3D;
static IDirectDrawSurface* renderTarget;
static IDirectDrawSurface* depthBuffer;
static IDirect3DViewport2* viewport;
static IDirect3DMaterial2* materials[2];
static IDirect3DLight* light;

void SetState(D3DRENDERSTATETYPE state, DWORD value) {
    IDirect3DDevice2_SetRenderState(device, state, value);
}

void UseDepth(bool used) {
    SetState(D3DRENDERSTATE_ZENABLE, used);
    SetState(D3DRENDERSTATE_ZWRITEENABLE, used);
}

// The state takes a DWORD but reads it as a float, so the bits are passed on unchanged instead of
// being converted.
static void SetFogDistance(D3DLIGHTSTATETYPE state, float distance) {
    IDirect3DDevice2_SetLightState(device, state, *(DWORD*)&distance);
}

static void AttachDepthBuffer(IDirectDraw* directDraw) {
    DDSURFACEDESC description = {.dwSize = sizeof description};
    IDirectDrawSurface_GetSurfaceDesc(renderTarget, &description);
    // The target's description supplies the width and height, which the depth buffer has to match.
    // The new flags leave out the target's other fields.
    description.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_ZBUFFERBITDEPTH;
    description.dwZBufferBitDepth = 16;
    description.ddsCaps.dwCaps = DDSCAPS_ZBUFFER | DDSCAPS_VIDEOMEMORY;
    CHECK_EQ(IDirectDraw_CreateSurface(directDraw, &description, &depthBuffer, NULL), DD_OK);
    CHECK_EQ(IDirectDrawSurface_AddAttachedSurface(renderTarget, depthBuffer), DD_OK);
}

// The handle belongs to the device, so the device has to exist by now. The colour's alpha is
// ignored, and the material is opaque.
static D3DMATERIALHANDLE CreateMaterial(IDirect3DMaterial2** material, D3DCOLOR colour) {
    const D3DCOLORVALUE value = {{RGBA_GETRED(colour) / 255.0F},
                                 {RGBA_GETGREEN(colour) / 255.0F},
                                 {RGBA_GETBLUE(colour) / 255.0F},
                                 {1}};
    D3DMATERIAL description = {.dwSize = sizeof description, .diffuse = value, .ambient = value};
    D3DMATERIALHANDLE handle;
    CHECK_EQ(IDirect3D2_CreateMaterial(direct3D, material, NULL), D3D_OK);
    IDirect3DMaterial2_SetMaterial(*material, &description);
    IDirect3DMaterial2_GetHandle(*material, device, &handle);
    return handle;
}

void RendererStart(IDirectDraw* directDraw, IDirectDrawSurface* target) {
    renderTarget = target;
    // The depth buffer has to be attached before the device is created on the target, or the
    // device would not take it up.
    AttachDepthBuffer(directDraw);
    CHECK_EQ(IDirectDraw_QueryInterface(directDraw, &IID_IDirect3D2, (void**)&direct3D), DD_OK);
    CHECK_EQ(IDirect3D2_CreateDevice(direct3D, &IID_IDirect3DHALDevice, target, &device), D3D_OK);
    CHECK_EQ(IDirect3D2_CreateViewport(direct3D, &viewport, NULL), D3D_OK);
    CHECK_EQ(IDirect3D2_CreateLight(direct3D, &light, NULL), D3D_OK);
    IDirect3DDevice2_AddViewport(device, viewport);
    IDirect3DDevice2_SetCurrentViewport(device, viewport);
    IDirect3DViewport2_AddLight(viewport, light);
    IDirect3DViewport2_SetBackground(viewport, CreateMaterial(&materials[0], kHaze));
    // White leaves the light's colour as it is, so a box gets its own colour from its texture
    // alone.
    IDirect3DDevice2_SetLightState(device, D3DLIGHTSTATE_MATERIAL, CreateMaterial(&materials[1], 0xFFFFFFFF));
    CreateTextures(directDraw, device);

    SetState(D3DRENDERSTATE_TEXTUREMAG, D3DFILTER_LINEAR);
    SetState(D3DRENDERSTATE_TEXTUREMIN, D3DFILTER_LINEAR);
    SetState(D3DRENDERSTATE_TEXTUREMAPBLEND, D3DTBLEND_MODULATEALPHA);
    SetState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
    SetState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
    SetState(D3DRENDERSTATE_SPECULARENABLE, FALSE);
    // DrawSide drops the sides that face away, so Direct3D need not look at the winding.
    SetState(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE);
    // The same colour as the background, so that distant walls fade into it.
    SetState(D3DRENDERSTATE_FOGCOLOR, kHaze);
    IDirect3DDevice2_SetLightState(device, D3DLIGHTSTATE_FOGMODE, D3DFOG_LINEAR);
    SetFogDistance(D3DLIGHTSTATE_FOGSTART, 1000);
    // Between the two distances the fog grows evenly: at 6000, 8000 / 13000 or about 62% of a
    // vertex's own colour is left.
    SetFogDistance(D3DLIGHTSTATE_FOGEND, 14000);
}

void RendererEnd(void) {
    ReleaseTextures();
    IDirect3DLight_Release(light);
    IDirect3DMaterial2_Release(materials[0]);
    IDirect3DMaterial2_Release(materials[1]);
    IDirect3DViewport2_Release(viewport);
    IDirect3DDevice2_Release(device);
    IDirect3D2_Release(direct3D);
    // Detached first, as the target belongs to the caller and lives on.
    IDirectDrawSurface_DeleteAttachedSurface(renderTarget, 0, depthBuffer);
    IDirectDrawSurface_Release(depthBuffer);
}

// The pixels and the clip window shrink in the same proportion, which keeps the scale. Columns 160
// to 479 are 320 wide and give a clip window from -0.5 with a width of 1; the whole view gives -1
// and 2.
void LookThrough(RECT opening) {
    const int width = opening.right + 1 - opening.left;
    const int height = opening.bottom + 1 - opening.top;
    D3DVIEWPORT2 values = {
        .dwSize = sizeof values,
        .dwX = opening.left,
        .dwY = opening.top,
        .dwWidth = width,
        .dwHeight = height,
        .dvClipX = 2.0F * opening.left / kViewWidth - 1,
        .dvClipY = 1 - 2.0F * opening.top / kViewHeight,
        .dvClipWidth = 2.0F * width / kViewWidth,
        .dvClipHeight = 2.0F * height / kViewHeight,
        .dvMaxZ = 1,
    };
    IDirect3DViewport2_SetViewport2(viewport, &values);
}

void BeginView(void) {
    // The last opening may have been narrow, and clearing reaches no further than the viewport.
    LookThrough(kWholeView);
    D3DRECT whole = {{0}, {0}, {kViewWidth}, {kViewHeight}};
    IDirect3DViewport2_Clear(viewport, 1, &whole, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
    IDirect3DDevice2_BeginScene(device);
    IDirect3DDevice2_SetTransform(device, D3DTRANSFORMSTATE_VIEW, &camera.view);
    IDirect3DDevice2_SetTransform(device, D3DTRANSFORMSTATE_PROJECTION, &camera.projection);
}

// The points are pixels and pair up into four strokes around a gap. The left one runs from column
// 311 to 317.
static void DrawReticle(void) {
    static const float ends[][2] = {{-9, 0}, {-3, 0}, {3, 0}, {9, 0}, {0, -9}, {0, -3}, {0, 3}, {0, 9}};
    D3DTLVERTEX lines[COUNT_OF(ends)];
    for (size_t index = 0; index < COUNT_OF(ends); ++index) {
        lines[index] = (D3DTLVERTEX){.sx = kViewWidth / 2 + ends[index][0],
                                     .sy = kViewHeight / 2 + ends[index][1],
                                     .rhw = 1,
                                     .color = 0xFFFFFFFF};
    }
    SetState(D3DRENDERSTATE_FOGENABLE, FALSE);
    SetState(D3DRENDERSTATE_TEXTUREHANDLE, 0);
    IDirect3DDevice2_DrawPrimitive(device, D3DPT_LINELIST, D3DVT_TLVERTEX, lines, COUNT_OF(lines), 0);
}

void EndView(void) {
    // Undoes any narrower opening, which would cut off the reticle. Depth testing goes off next,
    // so that nothing in the scene hides it.
    LookThrough(kWholeView);
    UseDepth(false);
    DrawReticle();
    IDirect3DDevice2_EndScene(device);
}

// There is one light object, so the sun and the lamp replace each other. The lamp sets only the
// constant attenuation, so it does not dim with distance inside its range.
void UseLighting(Lighting lighting) {
    D3DLIGHT2 sun = {
        .dwSize = sizeof sun,
        .dltType = D3DLIGHT_DIRECTIONAL,
        .dcvColor = {{0.78F}, {0.70F}, {0.52F}, {1}},
        .dvDirection = kSunRay,
        .dwFlags = D3DLIGHT_ACTIVE,
    };
    D3DLIGHT2 lamp = {
        .dwSize = sizeof lamp,
        .dltType = D3DLIGHT_POINT,
        .dcvColor = {{1}, {0.78F}, {0.45F}, {1}},
        .dvPosition = At(0, 260, 1480),
        .dvRange = 1200,
        .dvAttenuation0 = 1,
        .dwFlags = D3DLIGHT_ACTIVE,
    };
    const bool outside = lighting == kSunlight;
    // The older interface takes a D3DLIGHT pointer and tells the larger structure by its dwSize.
    IDirect3DLight_SetLight(light, (D3DLIGHT*)(outside ? &sun : &lamp));
    IDirect3DDevice2_SetLightState(device, D3DLIGHTSTATE_AMBIENT,
                                   outside ? RGB_MAKE(112, 122, 142) : RGB_MAKE(64, 56, 52));
}

// A side 500 long gets 3 patches. One of 3000 would need 16 and is held to 12 longer ones.
static int PatchesAlong(Vector edge) { return min((int)Length(edge) / kPatchSize + 1, kMostPatches); }

// `across` and `down` are as seen from outside. A side that faces away is left out.
static void DrawSide(Vector corner, Vector across, Vector down, float tile) {
    // With across to the right and down downwards as seen from outside, this points out of the
    // box. A camera behind the side or exactly in its plane sees nothing of it.
    const Vector normal = Unit(Cross(across, down));
    if (Dot(normal, Minus(camera.position, corner)) <= 0) {
        return;
    }
    // Room for the largest grid, 169 vertices and 864 indices. The cap in PatchesAlong is what
    // keeps the loops within it.
    static D3DVERTEX vertices[(kMostPatches + 1) * (kMostPatches + 1)];
    static WORD indices[kMostPatches * kMostPatches * 6];
    const int columns = PatchesAlong(across);
    const int rows = PatchesAlong(down);
    // Tiles follow the world, so that they run on from one box to the next.
    const Vector perU = tile > 0 ? Times(Unit(across), 1 / tile) : Times(across, 1 / Dot(across, across));
    // A dot product with these gives the texture coordinate. With a tile of 200, a point 500 along
    // gets 2.5; with 0 the coordinate runs from 0 to 1 across the side, whatever its length.
    const Vector perV = tile > 0 ? Times(Unit(down), 1 / tile) : Times(down, 1 / Dot(down, down));
    int vertexCount = 0;
    int indexCount = 0;
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column, ++vertexCount) {
            const Vector offset =
                Plus(Times(across, (float)column / columns), Times(down, (float)row / rows));
            const Vector at = Plus(corner, offset);
            const Vector mapped = tile > 0 ? at : offset;
            vertices[vertexCount] = (D3DVERTEX){{at.x},
                                                {at.y},
                                                {at.z},
                                                {normal.x},
                                                {normal.y},
                                                {normal.z},
                                                {Dot(mapped, perU)},
                                                {Dot(mapped, perV)}};
            // Two triangles for the patch that starts at this vertex. With 3 columns a row holds 4
            // vertices, so vertex 0 gives 0, 1, 4 and 1, 5, 4. The last row and column start no
            // patch.
            const int steps[] = {0, 1, columns + 1, 1, columns + 2, columns + 1};
            for (size_t step = 0; row < rows && column < columns && step < COUNT_OF(steps); ++step) {
                indices[indexCount++] = vertexCount + steps[step];
            }
        }
    }
    IDirect3DDevice2_DrawIndexedPrimitive(device, D3DPT_TRIANGLELIST, D3DVT_VERTEX, vertices, vertexCount,
                                          indices, indexCount, 0);
}

// Needs low below high on all three axes, or normals would point inwards and the wrong sides would
// be dropped.
void DrawBox(const Box* box) {
    const Vector low = box->low;
    const Vector high = box->high;
    const Vector east = At(high.x - low.x, 0, 0);
    const Vector north = At(0, 0, high.z - low.z);
    const Vector west = Times(east, -1);
    const Vector south = Times(north, -1);
    const Vector down = At(0, low.y - high.y, 0);
    SetState(D3DRENDERSTATE_TEXTUREHANDLE, TextureHandle(box->texture));
    DrawSide(At(low.x, high.y, low.z), east, down, box->tile);
    DrawSide(At(high.x, high.y, low.z), north, down, box->tile);
    DrawSide(high, west, down, box->tile);
    DrawSide(At(low.x, high.y, high.z), south, down, box->tile);
    DrawSide(At(low.x, high.y, high.z), east, south, box->tile);
    DrawSide(low, east, north, box->tile);
}

void DrawShadow(const Box* box) {
    const Vector low = box->low;
    const Vector high = box->high;
    // The ray stretched until it falls from the box's top to the ground at y 0. A top at 200
    // throws its shadow 162 east and 141 north.
    const Vector reach = Times(kSunRay, high.y / -kSunRay.y);
    // The footprint joined with its shifted copy, less the two corners that fall inside. This
    // order holds only while the sun's ray runs towards positive x and z.
    const float outline[][2] = {
        {low.x, low.z},
        {low.x, high.z},
        {low.x + reach.x, high.z + reach.z},
        {high.x + reach.x, high.z + reach.z},
        {high.x + reach.x, low.z + reach.z},
        {high.x, low.z},
    };
    D3DLVERTEX fan[COUNT_OF(outline)];
    for (size_t index = 0; index < COUNT_OF(fan); ++index) {
        // An alpha of 100 in 255 darkens the ground rather than covering it, provided the caller
        // has switched alpha blending on. The y left out is 0, the ground.
        fan[index] = (D3DLVERTEX){.x = outline[index][0],
                                  .z = outline[index][1],
                                  .color = RGBA_MAKE(8, 14, 36, 100),
                                  .specular = 0xFF000000};
    }
    SetState(D3DRENDERSTATE_TEXTUREHANDLE, 0);
    IDirect3DDevice2_DrawPrimitive(device, D3DPT_TRIANGLEFAN, D3DVT_LVERTEX, fan, COUNT_OF(fan), 0);
}
