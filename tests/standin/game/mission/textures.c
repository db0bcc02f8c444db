/*
 * Paints the textures in code and hands out their Direct3D handles. CreateTextures makes a surface
 * for each one, and Paint fills it by asking that texture's painter for every texel and packing
 * the answer into 16 bits. The painters depend only on the column and row, so the pictures are the
 * same on every run. TextureHandle is of use only between CreateTextures and ReleaseTextures.
 */
#include "tests/standin/game/mission/textures.h"

#include "tests/standin/lib/guest.h"
#include "tests/standin/lib/maths.h"

// The block widths given to Bond and the sizes given to Noise have to divide this, or the pattern
// would break where the texture repeats.
enum { kSize = 128 };

typedef struct {
    float red, green, blue, alpha;
} Texel;

// From 0 to 1, and always the same for one place.
static float Random(int x, int y) {
    // Unsigned, so that the products wrap around instead of overflowing.
    uint32_t hash = x * 0x9E3779B1U + y * 0x85EBCA6BU + 1;
    hash = (hash ^ hash >> 15) * 0x2C1B3C6DU;
    return (int)((hash ^ hash >> 13) & 0xFFFF) / 65535.0F;
}

static float Mix(float from, float to, float share) { return from + (to - from) * share; }
static float Eased(float share) { return share * share * (3 - 2 * share); }

// Blotches of the given size that repeat with the texture.
static float Noise(int x, int y, int size) {
    const int cells = kSize / size;
    const int left = x / size;
    const int top = y / size;
    // The last cell blends back into the first. With size 32 there are 4 cells: x 100 lies in cell
    // 3, an eighth of the way to cell 0.
    const int right = (left + 1) % cells;
    const int bottom = (top + 1) % cells;
    const float across = Eased((float)(x % size) / size);
    return Mix(Mix(Random(left, top), Random(right, top), across),
               Mix(Random(left, bottom), Random(right, bottom), across), Eased((float)(y % size) / size));
}

static Texel Worn(float red, float green, float blue, float shade, int x, int y) {
    // Scales the shade by 0.86 to 1.10. A result above 1 is cut off later, in Channel.
    shade *= 0.86F + 0.14F * Noise(x, y, 16) + 0.10F * Random(x, y);
    return (Texel){red * shade, green * shade, blue * shade, 1};
}

// The shade of blocks laid in a running bond, or 0 in their joints.
static float Bond(int x, int y, int width, int height) {
    const int row = y / height;
    // Odd rows shift by half a block. With blocks of 64 by 32, the texel at 100, 40 is in row 1
    // and moves to 132, which wraps to 4, inside the first block.
    const int along = (x + row % 2 * width / 2) % kSize;
    return along % width < 2 || y % height < 2 ? 0 : 0.82F + 0.22F * Random(along / width, row);
}

static Texel Paving(int x, int y) {
    const float shade = Bond(x, y, 64, 32);
    return shade > 0 ? Worn(0.66F, 0.63F, 0.57F, shade, x, y) : Worn(0.33F, 0.36F, 0.27F, 1, x, y);
}

static Texel Brick(int x, int y) {
    const float shade = Bond(x, y, 32, 16);
    return shade > 0 ? Worn(0.72F, 0.38F, 0.27F, shade, x, y) : Worn(0.70F, 0.66F, 0.58F, 1, x, y);
}

static Texel Plaster(int x, int y) { return Worn(0.92F, 0.87F, 0.76F, 1, x, y); }

static Texel Window(int x, int y) {
    // The border is 8 wide. The remainders add an upright at columns 62 to 65 and crossbars at
    // rows 41 to 44 and 84 to 87, which leaves six panes.
    const bool onFrame = min(x, y) < 8 || max(x, y) >= kSize - 8 || (x + 2) % 64 < 4 || (y + 2) % 43 < 4;
    // Brightens the glass from about 0.6 at the bottom left to 1.35 at the top right.
    const float sheen = 0.6F + (float)(kSize - y + x / 2) / (2 * kSize);
    return onFrame ? Plaster(x, y) : (Texel){0.16F * sheen, 0.27F * sheen, 0.42F * sheen, 1};
}

static Texel Facade(int x, int y) {
    if (x >= 32 && x < 96 && y >= 28 && y < 92) {
        // Doubling the coordinates fits the whole window into 64 texels, by taking every second
        // one.
        return Window((x - 32) * 2, (y - 28) * 2);
    }
    return Worn(0.88F, 0.76F, 0.60F, y >= kSize - 6 ? 0.75F : 1, x, y);
}

static Texel Crate(int x, int y) {
    const int fromEdge = min(min(x, y), kSize - 1 - max(x, y));
    // The distance from the diagonal, which makes a brace from the top left to the bottom right.
    const int fromBrace = max(x - y, y - x);
    const bool onFrame = fromEdge < 14 || fromBrace < 10;
    // On the frame only the outermost texels are dark. Elsewhere the dark lines run beside the
    // frame and the brace, and between planks at rows 39, 64 and 89.
    const bool inGap = onFrame ? fromEdge == 0 : fromEdge < 16 || fromBrace < 13 || y % 25 == 14;
    const float grain = 0.9F + 0.15F * Random(x / 24, y);
    return Worn(0.80F, 0.60F, 0.34F, (inGap ? 0.45F : onFrame ? 1 : 0.78F) * grain, x, y);
}

static Texel Tiles(int x, int y) { return Worn(0.9F, 0.86F, 0.8F, (x / 64 + y / 64) % 2 ? 0.4F : 1, x, y); }

static Texel Stripes(int x, int y) {
    return y < kSize / 2 ? Worn(0.9F, 0.12F, 0.1F, 1, x, y) : Worn(1, 1, 1, 1, x, y);
}

static Texel Target(int x, int y) {
    const int east = x - kSize / 2;
    const int south = y - kSize / 2;
    // Rings are 12 texels wide and the even ones below 5 are green: a texel 30 from the centre is
    // in ring 2, and one 20 away is in the white ring 1.
    const int ring = (int)Sqrt(east * east + south * south) / 12;
    return ring < 5 && ring % 2 == 0 ? (Texel){0.1F, 0.7F, 0.2F, 1} : Worn(1, 1, 0.95F, 1, x, y);
}

static Texel SkyGradient(int x, int y) {
    (void)x;
    const float down = (float)y / (kSize - 1);
    // All three channels reach the haze in the last row, but red lags behind green and green
    // behind blue. Halfway down the shares are 0.25, 0.375 and 0.5, so the sky stays blue for
    // longer.
    return (Texel){Mix(0.13F, RGBA_GETRED(kHaze) / 255.0F, down * down),
                   Mix(0.33F, RGBA_GETGREEN(kHaze) / 255.0F, down * (1 + down) / 2),
                   Mix(0.72F, RGBA_GETBLUE(kHaze) / 255.0F, down), 1};
}

static Texel Clouds(int x, int y) {
    const float density =
        0.5F * Noise(x, y, 32) + 0.28F * Noise(x, y, 16) + 0.14F * Noise(x, y, 8) + 0.08F * Noise(x, y, 4);
    // The weights above add up to 1. A density up to 0.48 is clear sky, and from about 0.77 the
    // cloud is solid.
    return (Texel){1, 1, 1, Eased(Clamp((density - 0.48F) * 3.5F, 0, 1))};
}

// Indexed by Texture. A new texture needs an entry here, or Paint would call a null pointer.
static Texel (*const painters[kTextureCount])(int x, int y) = {
    [kPaving] = Paving,   [kBrick] = Brick,
    [kPlaster] = Plaster, [kWindow] = Window,
    [kFacade] = Facade,   [kCrate] = Crate,
    [kTiles] = Tiles,     [kStripes] = Stripes,
    [kTarget] = Target,   [kSkyGradient] = SkyGradient,
    [kClouds] = Clouds,
};

static IDirect3DTexture2* textures[kTextureCount];
static D3DTEXTUREHANDLE handles[kTextureCount];

static DWORD Channel(float value, DWORD mask) {
    // The mask's lowest bit is also the step between its values. For 0.5 in 0x07E0 the step is
    // 0x20 and the top value 63, so the result is 32 steps, or 0x0400. An empty mask gives 0
    // without the division.
    const int lowestBit = mask & -mask;
    return mask ? (int)(Clamp(value, 0, 1) * ((int)mask / lowestBit) + 0.5F) * lowestBit : 0;
}

static void Paint(IDirectDrawSurface* surface, Texture texture) {
    DDSURFACEDESC locked = {.dwSize = sizeof locked};
    CHECK_EQ(IDirectDrawSurface_Lock(surface, NULL, &locked, DDLOCK_WAIT | DDLOCK_WRITEONLY, NULL), DD_OK);
    const DDPIXELFORMAT* format = &locked.ddpfPixelFormat;
    for (int y = 0; y < kSize; ++y) {
        // The pitch counts bytes and may exceed the width of a row, so rows are found through it.
        WORD* row = (WORD*)((BYTE*)locked.lpSurface + y * locked.lPitch);
        for (int x = 0; x < kSize; ++x) {
            const Texel texel = painters[texture](x, y);
            row[x] = Channel(texel.red, format->dwRBitMask) | Channel(texel.green, format->dwGBitMask) |
                     Channel(texel.blue, format->dwBBitMask) |
                     Channel(texel.alpha, format->dwRGBAlphaBitMask);
        }
    }
    IDirectDrawSurface_Unlock(surface, NULL);
}

void CreateTextures(IDirectDraw* directDraw, IDirect3DDevice2* device) {
    const DDPIXELFORMAT opaque = {sizeof opaque, DDPF_RGB, 0, {16}, {0xF800}, {0x07E0}, {0x001F}, {0}};
    // Four bits for each channel. Only the clouds need alpha; the others keep the finer colours of
    // 5, 6 and 5 bits.
    const DDPIXELFORMAT translucent = {
        sizeof translucent, DDPF_RGB | DDPF_ALPHAPIXELS, 0, {16}, {0x0F00}, {0x00F0}, {0x000F}, {0xF000}};
    for (Texture texture = 0; texture < kTextureCount; ++texture) {
        DDSURFACEDESC description = {
            .dwSize = sizeof description,
            .dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT,
            .dwWidth = kSize,
            .dwHeight = kSize,
            .ddpfPixelFormat = texture == kClouds ? translucent : opaque,
            .ddsCaps = {DDSCAPS_TEXTURE},
        };
        IDirectDrawSurface* surface;
        CHECK_EQ(IDirectDraw_CreateSurface(directDraw, &description, &surface, NULL), DD_OK);
        Paint(surface, texture);
        CHECK_EQ(
            IDirectDrawSurface_QueryInterface(surface, &IID_IDirect3DTexture2, (void**)&textures[texture]),
            DD_OK);
        CHECK_EQ(IDirect3DTexture2_GetHandle(textures[texture], device, &handles[texture]), D3D_OK);
        // The texture interface holds its own reference, so the surface lives until
        // ReleaseTextures.
        IDirectDrawSurface_Release(surface);
    }
}

void ReleaseTextures(void) {
    for (Texture texture = 0; texture < kTextureCount; ++texture) {
        IDirect3DTexture2_Release(textures[texture]);
    }
}

D3DTEXTUREHANDLE TextureHandle(Texture texture) { return handles[texture]; }
