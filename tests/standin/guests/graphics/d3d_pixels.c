// Draws into a small 32-bit target and compares its pixels with colours worked out by hand.
#include "tests/standin/guests/graphics/surfaces.h"

// Draws simple shapes through one shared scene, reads the target back and compares single pixels,
// within a small tolerance, with colours computed beforehand. GuestMain sets up the renderer, the
// target and the scene, gives the viewport its background and then runs the checks in order. They
// share the device's states, so a check that changes one which matters later puts it back at its
// end. Rectangles with ready screen positions test rasterising, depth, blending and textures,
// while DrawFacet sends vertices through the matrices for viewport, fog and lighting.
enum { kSide = 16, kCentre = 8, kTolerance = 2 };

static const RECT kWhole = {0, 0, kSide, kSide};
static const D3DCOLOR kRed = 0xFFFF0000;
static const D3DCOLOR kGreen = 0xFF00FF00;
static const D3DCOLOR kWhite = 0xFFFFFFFF;
// The alpha of the specular colour carries a vertex's fog, and 0xFF leaves the colour as it is.
static const D3DCOLOR kNoFog = 0xFF000000;
// The colour that Clear leaves once GuestMain has chosen the second background material: 0.125,
// 0.25 and 0.5 of 255.
static const DWORD kBackground = 0x204080;

static IDirectDraw* owner;
static IDirectDrawSurface* target;
static Scene scene;

// A macro, so that a failure is reported with the line of the check and not with one inside
// ExpectPixel.
#define EXPECT_AT(x, y, colour) ExpectPixel(x, y, colour, __LINE__)
#define EXPECT(colour) EXPECT_AT(kCentre, kCentre, colour)

static void ExpectPixel(int x, int y, DWORD expected, int line) {
    DWORD pixels[kSide][kSide];
    ReadPixels(target, pixels);
    bool close = true;
    // Compares blue, green and red, and leaves out the top byte. Expected colours can thus be
    // written with or without alpha.
    for (int shift = 0; shift < 24; shift += 8) {
        const int difference = (int)(pixels[y][x] >> shift & 0xFF) - (int)(expected >> shift & 0xFF);
        close = close && difference <= kTolerance && difference >= -kTolerance;
    }
    // CheckEqual gets the expected value twice when the pixel is close enough, and otherwise the
    // real pixel, so that the report shows what was drawn.
    CheckEqual(close ? expected : pixels[y][x], expected, "the pixel", __FILE_NAME__, line);
}

// States take a DWORD, and passing a float directly would convert it: 4.0 would arrive as 4
// instead of 0x40800000, and 0.05 as 0.
static DWORD Bits(float value) { return *(DWORD*)&value; }
static void Set(D3DRENDERSTATETYPE state, DWORD value) { OK(scene.device, SetRenderState, state, value); }
static void SetLight(D3DLIGHTSTATETYPE state, DWORD value) { OK(scene.device, SetLightState, state, value); }
static void Clear(void) { OK(scene.viewport, Clear, 0, NULL, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER); }
// Draws over what is there, so the outcome depends on the depth and colour left by earlier calls.
// CoverAfresh clears first and suits checks that need a known start.
static void Cover(float depth, D3DCOLOR colour) { DrawRectangle(&scene, kWhole, depth, colour, kNoFog); }

static void CoverAfresh(D3DCOLOR colour, D3DCOLOR specular) {
    Clear();
    DrawRectangle(&scene, kWhole, 0.5F, colour, specular);
}

static void CheckPrimitives(void) {
    // The top and left edges belong to a shape, the others do not.
    Clear();
    // Covers columns 2 to 4 and rows 1 to 2. The points probed lie just inside and just outside
    // each edge.
    DrawRectangle(&scene, (RECT){2, 1, 5, 3}, 0, kRed, kNoFog);
    EXPECT_AT(2, 1, kRed);
    EXPECT_AT(4, 2, kRed);
    EXPECT_AT(1, 1, kBackground);
    EXPECT_AT(2, 0, kBackground);
    EXPECT_AT(5, 2, kBackground);
    EXPECT_AT(4, 3, kBackground);

    D3DTLVERTEX corners[] = {{.sx = 0, .sy = 0, .color = kRed},
                             {.sx = 32, .sy = 0, .color = kGreen},
                             {.sx = 0, .sy = 32, .color = 0xFF}};
    WORD clockwise[] = {0, 1, 2};
    WORD anticlockwise[] = {0, 2, 1};
    WORD beyond[] = {0, 1, 2, 0, 1, 3};
    // The centre (8, 8) lies a quarter of the way along both legs of 32, so it gets a quarter of
    // green, a quarter of blue and the remaining half of red.
    const DWORD mixed = 0x804040;
    // One index beyond the three vertices makes the whole call draw nothing, even its first, valid
    // triangle. The last rows use D3DCULL_CCW, which is the mode that the later checks inherit.
    const struct {
        D3DCULL mode;
        WORD* indices;
        DWORD count;
        DWORD expected;
    } cases[] = {
        {D3DCULL_CW, clockwise, 3, kBackground}, {D3DCULL_CW, anticlockwise, 3, mixed},
        {D3DCULL_NONE, anticlockwise, 3, mixed}, {D3DCULL_NONE, beyond, 6, kBackground},
        {D3DCULL_CCW, clockwise, 3, mixed},      {D3DCULL_CCW, anticlockwise, 3, kBackground},
    };
    for (size_t each = 0; each < COUNT_OF(cases); ++each) {
        Clear();
        Set(D3DRENDERSTATE_CULLMODE, cases[each].mode);
        OK(scene.device, DrawIndexedPrimitive, D3DPT_TRIANGLELIST, D3DVT_TLVERTEX, corners, 3,
           cases[each].indices, cases[each].count, 0);
        EXPECT(cases[each].expected);
    }

    Set(D3DRENDERSTATE_SHADEMODE, D3DSHADE_FLAT);
    OK(scene.device, Begin, D3DPT_TRIANGLESTRIP, D3DVT_TLVERTEX, 0);
    for (int corner = 0; corner < 3; ++corner) {
        OK(scene.device, Vertex, &corners[corner]);
    }
    OK(scene.device, End, 0);
    // Flat shading takes the colour of the strip's third corner, which is blue.
    EXPECT(0xFF);
    Set(D3DRENDERSTATE_SHADEMODE, D3DSHADE_GOURAUD);
}

static void CheckDepth(void) {
    CoverAfresh(kRed, kNoFog);
    Cover(0.6F, kGreen);
    EXPECT(kRed);
    Cover(0.4F, kGreen);
    EXPECT(kGreen);
    // The depth is behind the stored 0.4 by so little that 16 bits would make both equal, and
    // LESSEQUAL would let it pass. The bias then brings the same depth in front.
    Cover(0.400001F, kRed);
    EXPECT(kGreen);
    Set(D3DRENDERSTATE_ZBIAS, 4);
    Cover(0.400001F, kRed);
    EXPECT(kRed);
    Set(D3DRENDERSTATE_ZBIAS, 0);

    // Resets the depth in one corner and leaves the colours alone. White at 0.9 then passes there
    // only, as the centre still holds a nearer depth.
    OK(scene.viewport, Clear, 1, &((D3DRECT){{0}, {0}, {4}, {4}}), D3DCLEAR_ZBUFFER);
    EXPECT_AT(1, 1, kRed);
    Cover(0.9F, kWhite);
    EXPECT_AT(1, 1, kWhite);
    EXPECT(kRed);

    // 0xC000 of 0xFFFF is about 0.75, so 0.76 is hidden and 0.74 is seen.
    OK(scene.zBuffer, Blt, NULL, NULL, NULL, DDBLT_DEPTHFILL,
       &((DDBLTFX){sizeof(DDBLTFX), .dwFillDepth = 0xC000}));
    Cover(0.76F, kGreen);
    EXPECT(kRed);
    Cover(0.74F, kGreen);
    EXPECT(kGreen);

    // A new z-buffer may well get the old one's address and name.
    OK(target, DeleteAttachedSurface, 0, scene.zBuffer);
    GIVES(0, scene.zBuffer, Release);
    scene.zBuffer = MakeSurface(owner, kSide, kSide, DDSCAPS_ZBUFFER, NULL);
    OK(target, AddAttachedSurface, scene.zBuffer);
    // No Clear comes before this. If the 0.74 from the old buffer still counted, 0.95 would be
    // refused.
    Cover(0.95F, kRed);
    EXPECT(kRed);

    // Green at 0.99 passes against 0.95 but is not stored, or white at 0.97 would fail after it.
    // Red at 0.5 is not greater and changes nothing.
    Set(D3DRENDERSTATE_ZWRITEENABLE, FALSE);
    Set(D3DRENDERSTATE_ZFUNC, D3DCMP_GREATER);
    Cover(0.99F, kGreen);
    Cover(0.97F, kWhite);
    Cover(0.5F, kRed);
    EXPECT(kWhite);
    Set(D3DRENDERSTATE_ZWRITEENABLE, TRUE);
    Set(D3DRENDERSTATE_ZFUNC, D3DCMP_LESSEQUAL);
}

static void CheckBlending(void) {
    // Source factor, destination factor and result for 0x40808000, whose alpha is about a quarter.
    // Red in the first row is 0x80 / 4 + 0x20 * 3 / 4 = 0x38. BOTHSRCALPHA sets both factors, so
    // the ZERO beside it has no effect.
    static const DWORD cases[][3] = {
        {D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, 0x385060},
        {D3DBLEND_BOTHSRCALPHA, D3DBLEND_ZERO, 0x385060},
        {D3DBLEND_DESTCOLOR, D3DBLEND_ONE, 0x306080},
    };
    Set(D3DRENDERSTATE_ALPHABLENDENABLE, TRUE);
    for (size_t each = 0; each < COUNT_OF(cases); ++each) {
        Set(D3DRENDERSTATE_SRCBLEND, cases[each][0]);
        Set(D3DRENDERSTATE_DESTBLEND, cases[each][1]);
        CoverAfresh(0x40808000, kNoFog);
        EXPECT(cases[each][2]);
    }
    Set(D3DRENDERSTATE_ALPHABLENDENABLE, FALSE);
    // The specular colour is given but must not be added while its state is off.
    CoverAfresh(0x40808000, 0xFF102030);
    EXPECT(0x808000);
    Set(D3DRENDERSTATE_SPECULARENABLE, TRUE);
    CoverAfresh(0x40808000, 0xFF10F030);
    // The sum is clamped for each channel: 0x80 + 0xF0 ends at 0xFF.
    EXPECT(0x90FF30);
    Set(D3DRENDERSTATE_SPECULARENABLE, FALSE);
}

// A comparison's number less one has a bit each for "less", "equal" and "greater".
static void CheckAlphaTest(void) {
    static const DWORD alphas[] = {0x70, 0x80, 0x90};
    Set(D3DRENDERSTATE_ALPHATESTENABLE, TRUE);
    for (DWORD comparison = D3DCMP_NEVER; comparison <= D3DCMP_ALWAYS; ++comparison) {
        const bool exact = comparison == D3DCMP_EQUAL || comparison == D3DCMP_NOTEQUAL;
        Set(D3DRENDERSTATE_ALPHAFUNC, comparison);
        // The reference works in two scales, 0x80 and 0x8000, and both lie between 0x70 and 0x90.
        // Equality is tried only with the first, so the loop below skips the middle alpha for the
        // other comparisons.
        Set(D3DRENDERSTATE_ALPHAREF, exact ? 0x80 : 0x8000);
        for (int relation = 0; relation < 3; relation += exact ? 1 : 2) {
            CoverAfresh(alphas[relation] << 24 | 0xFF0000, kNoFog);
            // LESSEQUAL is 4, and 4 - 1 is binary 011: less and equal pass, greater does not.
            EXPECT((comparison - 1) >> relation & 1 ? kRed : kBackground);
        }
    }
    Set(D3DRENDERSTATE_ALPHATESTENABLE, FALSE);
}

// Makes a 2 by 2 texture and selects it on the device. The caller gets the surface with its one
// reference, while the texture interface is needed only to fetch the handle.
static IDirectDrawSurface* UseTexture(const DDPIXELFORMAT* format, const WORD texels[4]) {
    IDirectDrawSurface* surface = MakeSurface(owner, 2, 2, DDSCAPS_TEXTURE, format);
    IDirect3DTexture2* texture;
    D3DTEXTUREHANDLE handle;
    WritePixels(surface, texels);
    OK(surface, QueryInterface, &IID_IDirect3DTexture2, (void**)&texture);
    OK(texture, GetHandle, scene.device, &handle);
    IDirect3DTexture2_Release(texture);
    Set(D3DRENDERSTATE_TEXTUREHANDLE, handle);
    return surface;
}

static void CheckTextureBlends(void) {
    // The texel is 0x44FF8800 and the vertices 0x80808080. Blending over the background shows the alpha.
    static const DWORD cases[][2] = {
        {D3DTBLEND_DECAL, 0x5B535E},         {D3DTBLEND_COPY, 0x5B535E},
        {D3DTBLEND_MODULATE, 0x3A415E},      {D3DTBLEND_DECALALPHA, 0x61616F},
        {D3DTBLEND_MODULATEALPHA, 0x2D416F}, {D3DTBLEND_DECALMASK, 0x906440},
        {D3DTBLEND_MODULATEMASK, 0x504240},  {D3DTBLEND_ADD, 0x90A080},
    };
    const DDPIXELFORMAT format = {
        sizeof format,        DDPF_RGB | DDPF_ALPHAPIXELS, .dwRGBBitCount = 16,        .dwRBitMask = 0x0F00,
        .dwGBitMask = 0x00F0, .dwBBitMask = 0x000F,        .dwRGBAlphaBitMask = 0xF000};
    // Each digit of a texel is widened by doubling it, so 0x4F80 becomes 0x44FF8800. All four are
    // alike, which makes the place of the pixel irrelevant.
    UseTexture(&format, (WORD[]){0x4F80, 0x4F80, 0x4F80, 0x4F80});
    Set(D3DRENDERSTATE_ALPHABLENDENABLE, TRUE);
    Set(D3DRENDERSTATE_SRCBLEND, D3DBLEND_BOTHSRCALPHA);
    // For MODULATE, red is 0xFF * 0x80 / 0xFF = 0x80 with the texel's alpha 0x44. Blended over
    // 0x20 that gives 34 + 23.5, about 0x3A.
    for (size_t each = 0; each < COUNT_OF(cases); ++each) {
        Set(D3DRENDERSTATE_TEXTUREMAPBLEND, cases[each][0]);
        CoverAfresh(0x80808080, kNoFog);
        EXPECT(cases[each][1]);
    }
    Set(D3DRENDERSTATE_ALPHABLENDENABLE, FALSE);
    Set(D3DRENDERSTATE_TEXTUREMAPBLEND, D3DTBLEND_MODULATE);
}

static void CheckTextures(void) {
    const DDPIXELFORMAT format = {sizeof format,        DDPF_RGB,
                                  .dwRGBBitCount = 16,  .dwRBitMask = 0xF800,
                                  .dwGBitMask = 0x07E0, .dwBBitMask = 0x001F};
    // The texels run along the rows, and each covers 8 by 8 pixels: red and green above, blue and
    // white below.
    IDirectDrawSurface* surface = UseTexture(&format, (WORD[]){0xF800, 0x07E0, 0x001F, 0xFFFF});
    SetSourceKey(surface, 0xF800, 0);
    CoverAfresh(kWhite, kNoFog);
    EXPECT_AT(3, 3, kRed);
    EXPECT_AT(12, 3, kGreen);
    EXPECT_AT(3, 12, 0xFF);

    Set(D3DRENDERSTATE_COLORKEYENABLE, TRUE);
    CoverAfresh(kWhite, kNoFog);
    EXPECT_AT(3, 3, kBackground);
    // The key changes while the texture is in use, and the next draw must already follow it.
    SetSourceKey(surface, 0x07E0, 0);
    CoverAfresh(kWhite, kNoFog);
    EXPECT_AT(3, 3, kRed);
    EXPECT_AT(12, 3, kBackground);
    Set(D3DRENDERSTATE_COLORKEYENABLE, FALSE);

    // The left edge is filtered with the right one unless the texture is clamped across.
    Set(D3DRENDERSTATE_TEXTUREMAG, D3DFILTER_LINEAR);
    Set(D3DRENDERSTATE_TEXTUREADDRESSV, D3DTADDRESS_CLAMP);
    CoverAfresh(kWhite, kNoFog);
    // Pixel 2 of 16 is 0.25 texels from the edge, a quarter short of the first texel's middle. Red
    // therefore counts 0.75 and the wrapped green 0.25, and no blue comes in because V is clamped.
    EXPECT_AT(2, 2, 0xBF4000);
    Set(D3DRENDERSTATE_TEXTUREMAG, D3DFILTER_NEAREST);
    Set(D3DRENDERSTATE_TEXTUREADDRESSV, D3DTADDRESS_WRAP);

    // It has been uploaded as a plain texture, and is drawn into now.
    WORD texels[4];
    // The texture is deselected before it becomes the target, and the handle stays 0, so the later
    // checks draw untextured.
    Set(D3DRENDERSTATE_TEXTUREHANDLE, 0);
    Set(D3DRENDERSTATE_ZENABLE, FALSE);
    OK(scene.device, SetRenderTarget, surface, 0);
    DrawRectangle(&scene, (RECT){0, 0, 1, 1}, 0, kGreen, kNoFog);
    OK(scene.device, SetRenderTarget, target, 0);
    Set(D3DRENDERSTATE_ZENABLE, TRUE);
    ReadPixels(surface, texels);
    // The first texel is the new one and the third is still blue, so rendering has kept the
    // uploaded contents.
    CHECK(texels[0] == 0x07E0 && texels[2] == 0x001F);
    GIVES(0, surface, Release);
}

// A facet that faces the eye from 10 units away. It is so small that all its vertices are lit alike, and the
// projection magnifies it to fill the target.
static void DrawFacet(D3DVERTEXTYPE type) {
    const float radius = 0.001F;
    D3DMATRIX world = {._11 = 1, ._22 = 1, ._33 = 1, ._44 = 1, ._43 = 4};
    D3DMATRIX view = {._11 = 1, ._22 = 1, ._33 = 1, ._44 = 1, ._43 = 6};
    // The facet is at z = 4 + 6 = 10, and _34 makes that its w. Its corners come to 10 / 10 = 1 on
    // either side, and its depth to 5 / 10 = 0.5.
    D3DMATRIX projection = {._11 = 10 / radius, ._22 = 10 / radius, ._33 = 0.5F, ._34 = 1};
    OK(scene.device, SetTransform, D3DTRANSFORMSTATE_WORLD, &world);
    OK(scene.device, SetTransform, D3DTRANSFORMSTATE_VIEW, &view);
    OK(scene.device, SetTransform, D3DTRANSFORMSTATE_PROJECTION, &projection);
    D3DVERTEX unlit[4];
    D3DLVERTEX lit[4];
    for (int corner = 0; corner < 4; ++corner) {
        // Bit 0 of the corner picks the right side and bit 1 the bottom. The strip thus starts
        // clockwise and is not culled.
        const float x = corner & 1 ? radius : -radius;
        const float y = corner & 2 ? -radius : radius;
        unlit[corner] = (D3DVERTEX){.x = x, .y = y, .nz = -1};
        lit[corner] = (D3DLVERTEX){.x = x, .y = y, .color = kWhite, .specular = 0xC0000000};
    }
    Clear();
    OK(scene.device, DrawPrimitive, D3DPT_TRIANGLESTRIP, type, type == D3DVT_VERTEX ? (void*)unlit : lit, 4,
       0);
}

static void CheckViewportAndClipVolume(void) {
    OK(scene.viewport, SetViewport2, &((D3DVIEWPORT2){sizeof(D3DVIEWPORT2), 8, 0, 8, 8, -1, 3, 4, 4, 0, 1}));
    // Black marks what lies outside the viewport, since the Clear in DrawFacet reaches only the
    // inside.
    Fill(target, NULL, 0);
    DrawFacet(D3DVT_LVERTEX);
    // The clip volume runs from -1 to 3 across and from 3 down to -1. The facet, from -1 to 1,
    // fills columns 8 to 11 and rows 4 to 7.
    EXPECT_AT(9, 6, kWhite);
    EXPECT_AT(9, 2, kBackground);
    EXPECT_AT(13, 6, kBackground);
    EXPECT_AT(6, 6, 0);
    Cover(0, kRed);
    EXPECT_AT(9, 6, kRed);
    EXPECT_AT(9, 9, 0);
    PlaceViewport(scene.viewport, 0, 0, kSide, kSide);
}

static void CheckFog(void) {
    // White at a depth of 10, in red fog.
    static const DWORD cases[][2] = {
        {D3DFOG_NONE, 0xFFC0C0}, {D3DFOG_LINEAR, 0xFF4040}, {D3DFOG_EXP, 0xFF9B9B}, {D3DFOG_EXP2, 0xFFC7C7}};
    Set(D3DRENDERSTATE_FOGENABLE, TRUE);
    Set(D3DRENDERSTATE_FOGCOLOR, kRed);
    Set(D3DRENDERSTATE_FOGTABLESTART, Bits(4));
    Set(D3DRENDERSTATE_FOGTABLEEND, Bits(12));
    Set(D3DRENDERSTATE_FOGTABLEDENSITY, Bits(0.05F));
    for (size_t each = 0; each < COUNT_OF(cases); ++each) {
        Set(D3DRENDERSTATE_FOGTABLEMODE, cases[each][0]);
        DrawFacet(D3DVT_LVERTEX);
        EXPECT(cases[each][1]);
    }
    // With the table off, the same settings given as light states must yield the same colours.
    Set(D3DRENDERSTATE_FOGTABLEMODE, D3DFOG_NONE);
    SetLight(D3DLIGHTSTATE_FOGSTART, Bits(4));
    SetLight(D3DLIGHTSTATE_FOGEND, Bits(12));
    SetLight(D3DLIGHTSTATE_FOGDENSITY, Bits(0.05F));
    for (size_t each = 0; each < COUNT_OF(cases); ++each) {
        SetLight(D3DLIGHTSTATE_FOGMODE, cases[each][0]);
        DrawFacet(D3DVT_LVERTEX);
        EXPECT(cases[each][1]);
    }
    // A pre-transformed vertex always brings its own fog.
    CoverAfresh(kWhite, 0x20000000);
    EXPECT(0xFF2020);
    Set(D3DRENDERSTATE_FOGENABLE, FALSE);
}

static void CheckLights(void) {
    // The facet lies at z = 4 in the world. Red shows the diffuse light, green the highlight, and blue what
    // the material gives off and takes from the ambient light.
    static const struct {
        // The third row has a cosine of 3 / 5, hence 0x99. Attenuation at distance 4 is 1 / (1 + 1
        // + 2) = 0x40. The spots' axis is 0.64 radians off the facet: inside half of 1.4, outside
        // half of 1, and with falloff 0.8 squared, 0xA3.
        D3DLIGHT2 light;
        DWORD expected;
    } cases[] = {
        {{.dltType = D3DLIGHT_DIRECTIONAL, .dvDirection = {{0}, {0}, {1}}}, 0xFFFF60},
        {{.dltType = D3DLIGHT_DIRECTIONAL, .dvDirection = {{0}, {0}, {-1}}}, 0x000060},
        {{.dltType = D3DLIGHT_PARALLELPOINT, .dvDirection = {{4}, {0}, {3}}}, 0x99A360},
        {{.dltType = D3DLIGHT_POINT, .dwFlags = D3DLIGHT_NO_SPECULAR}, 0xFF0060},
        {{.dltType = D3DLIGHT_POINT, .dvAttenuation0 = 1, .dvAttenuation1 = 0.25F, .dvAttenuation2 = 0.125F},
         0x404060},
        {{.dltType = D3DLIGHT_POINT, .dvRange = 3.9F}, 0x000060},
        {{.dltType = D3DLIGHT_SPOT, .dvDirection = {{3}, {0}, {4}}, .dvTheta = 1.4F, .dvPhi = 2}, 0xFFFF60},
        {{.dltType = D3DLIGHT_SPOT, .dvDirection = {{3}, {0}, {4}}, .dvTheta = 0.5F, .dvPhi = 1}, 0x000060},
        {{.dltType = D3DLIGHT_SPOT, .dvDirection = {{3}, {0}, {4}}, .dvPhi = 3.14159F, .dvFalloff = 2},
         0xA3A360},
    };
    IDirect3DLight* light;
    OK(scene.direct3D, CreateLight, &light, NULL);
    OK(scene.viewport, AddLight, light);
    SetLight(D3DLIGHTSTATE_AMBIENT, 0x102080);
    DrawFacet(D3DVT_VERTEX);
    // The light has been added but not set, so it contributes nothing and the ambient colour
    // appears as it is.
    EXPECT(0x102080);

    Set(D3DRENDERSTATE_SPECULARENABLE, TRUE);
    SetLight(D3DLIGHTSTATE_MATERIAL,
             MakeMaterial(
                 &scene,
                 (D3DMATERIAL){
                     .diffuse.r = 1, .specular.g = 1, .ambient.b = 0.5F, .emissive.b = 0.125F, .power = 4}));
    for (size_t each = 0; each < COUNT_OF(cases); ++each) {
        D3DLIGHT2 values = cases[each].light;
        values.dwSize = sizeof values;
        values.dcvColor = (D3DCOLORVALUE){{1}, {1}, {1}};
        // Added with OR to keep the flag that turns off the highlight in one of the rows.
        values.dwFlags |= D3DLIGHT_ACTIVE;
        OK(light, SetLight, (D3DLIGHT*)&values);
        DrawFacet(D3DVT_VERTEX);
        EXPECT(cases[each].expected);
    }
    Set(D3DRENDERSTATE_SPECULARENABLE, FALSE);

    // Only the first eight count.
    D3DLIGHT dim = {sizeof dim, D3DLIGHT_POINT, .dcvColor.r = 0.0625F};
    OK(light, SetLight, &dim);
    // The same light may be added repeatedly, and is in the list ten times after this. Eight times
    // 0.0625 is 0.5, or 0x80, where ten would give about 0x9F.
    for (int more = 0; more < 9; ++more) {
        OK(scene.viewport, AddLight, light);
    }
    DrawFacet(D3DVT_VERTEX);
    EXPECT(0x800060);
}

int GuestMain(void) {
    owner = StartRenderer(32);
    target = MakeSurface(owner, kSide, kSide, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE, NULL);
    scene = MakeScene(owner, target);
    OK(scene.viewport, SetBackground, MakeMaterial(&scene, (D3DMATERIAL){.diffuse = {{1.5F}, {0.5F}, {-1}}}));
    Clear();
    // Components outside 0 to 1 are clamped: 1.5 gives 0xFF and -1 gives 0.
    EXPECT(0xFF8000);
    OK(scene.viewport, SetBackground,
       MakeMaterial(&scene, (D3DMATERIAL){.diffuse = {{0.125F}, {0.25F}, {0.5F}}}));

    CheckPrimitives();
    CheckDepth();
    CheckBlending();
    CheckAlphaTest();
    CheckTextureBlends();
    CheckTextures();
    CheckViewportAndClipVolume();
    CheckFog();
    CheckLights();
    Report("done");
    return 0;
}
