// Compares fills and copies between all kinds of surface with a model that goes pixel by pixel.
#include "tests/standin/guests/graphics/surfaces.h"

enum { kWidth = 21, kHeight = 15, kKeyLow = 0x4000, kKeyHigh = 0xBFFF };

typedef struct {
    WORD at[kHeight][kWidth];
} Pixels;

// These values index the flags in CheckCopy. kOwnKey leaves out the single value kKeyLow, and the
// two ranges leave out everything from kKeyLow to kKeyHigh.
typedef enum { kNoKey, kOwnKey, kOwnRange, kOverriddenRange } Keying;

typedef struct {
    const char* name;
    RECT to;
    RECT from;
    Keying keying;
} Case;

// Stretched sources have odd sizes, so that no pixel's centre falls exactly between two others.
static const Case kCases[] = {
    {"whole", {0, 0, kWidth, kHeight}, {0, 0, kWidth, kHeight}, kNoKey},
    {"overlapping down", {4, 3, 16, 12}, {2, 1, 14, 10}, kNoKey},
    {"overlapping up", {1, 1, 13, 10}, {2, 3, 14, 12}, kNoKey},
    {"over the destination's corner", {-3, -2, 7, 6}, {5, 5, 15, 13}, kNoKey},
    {"over both far edges", {15, 2, 25, 10}, {1, 10, 11, 18}, kNoKey},
    {"before the source's corner", {2, 2, 12, 10}, {-4, -1, 6, 7}, kNoKey},
    {"outside", {30, 2, 35, 7}, {0, 0, 5, 5}, kNoKey},
    {"inside out", {9, 9, 4, 4}, {0, 0, 5, 5}, kNoKey},
    {"keyed", {3, 2, 20, 14}, {0, 1, 17, 13}, kOwnKey},
    {"keyed by a range", {3, 2, 20, 14}, {0, 1, 17, 13}, kOwnRange},
    {"keyed by an override", {3, 2, 20, 14}, {0, 1, 17, 13}, kOverriddenRange},
    {"doubled", {1, 1, 15, 11}, {3, 3, 10, 8}, kNoKey},
    {"enlarged", {0, 2, 19, 13}, {4, 4, 11, 9}, kNoKey},
    {"shrunk and keyed", {5, 5, 13, 11}, {0, 0, kWidth, kHeight}, kOwnKey},
    {"enlarged over the edges", {-9, -7, 33, 25}, {2, 2, 11, 9}, kNoKey},
};

static IDirectDrawSurface* staging;
static DWORD seed = 1;

// A third of the pixels have the key's lowest value.
static Pixels RandomPixels(void) {
    Pixels pixels;
    for (int index = 0; index < kWidth * kHeight; ++index) {
        // The lowest bits of such a generator repeat quickly (bit 0 merely alternates), so the
        // choice and the value are taken from higher ones. The fixed seed gives the same pictures
        // in each run.
        seed = seed * 1664525 + 1013904223;
        pixels.at[index / kWidth][index % kWidth] = (seed >> 8) % 3 == 0 ? kKeyLow : seed >> 16;
    }
    return pixels;
}

// A render target gets them from another one, so that only its texture has them.
static Pixels Scramble(IDirectDrawSurface* surface, bool isTarget) {
    const Pixels pixels = RandomPixels();
    WritePixels(isTarget ? staging : surface, &pixels);
    if (isTarget) {
        OK(surface, Blt, NULL, staging, NULL, 0, NULL);
    }
    return pixels;
}

// The right and bottom edges are outside. An inside-out rectangle such as {9, 9, 4, 4} therefore
// holds no pixel, which also keeps SourceOf from dividing by its negative size.
static bool Inside(int x, int y, const RECT* area) {
    return x >= area->left && x < area->right && y >= area->top && y < area->bottom;
}

// The GPU samples at a pixel's centre, the CPU at its corner.
static int SourceOf(int at, int toStart, int toEnd, int fromStart, int fromEnd, bool onGpu) {
    return fromStart + (2 * (at - toStart) + onGpu) * (fromEnd - fromStart) / (2 * (toEnd - toStart));
}

static void Model(Pixels* picture, Pixels source, const Case* each, bool onGpu) {
    const RECT* to = &each->to;
    const RECT* from = &each->from;
    const int keyHigh = each->keying == kOwnKey ? kKeyLow : kKeyHigh;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (!Inside(x, y, to)) {
                continue;
            }
            const int column = SourceOf(x, to->left, to->right, from->left, from->right, onGpu);
            const int row = SourceOf(y, to->top, to->bottom, from->top, from->bottom, onGpu);
            // A pixel whose source lies off the surface keeps its old value. In "before the
            // source's corner", column 2 would come from -4, and the first column drawn is 6, from
            // 0.
            if (!Inside(column, row, &(RECT){0, 0, kWidth, kHeight})) {
                continue;
            }
            const WORD value = source.at[row][column];
            if (each->keying == kNoKey || value < kKeyLow || value > keyHigh) {
                picture->at[y][x] = value;
            }
        }
    }
}

static bool Shows(IDirectDrawSurface* surface, const Pixels* expected) {
    Pixels actual;
    ReadPixels(surface, &actual);
    return memcmp(&actual, expected, sizeof actual) == 0;
}

static void CheckCopy(IDirectDrawSurface* to, bool toTarget, IDirectDrawSurface* from, bool fromTarget,
                      const Case* each) {
    static const DWORD flags[] = {0, DDBLT_KEYSRC, DDBLT_KEYSRC, DDBLT_KEYSRCOVERRIDE};
    Pixels picture = Scramble(to, toTarget);
    // A surface copied onto itself must end up as if it had been read whole before the first
    // write. The source is a separate copy, so what Model writes to the picture does not feed back
    // into it.
    const Pixels source = from == to ? picture : Scramble(from, fromTarget);
    // A high value of 0 stands for a key of kKeyLow alone. It is also set for the override, so a
    // copy that used the surface's own key instead of the one in the effects would draw pixels
    // that the model leaves out.
    SetSourceKey(from, kKeyLow, each->keying == kOwnRange ? kKeyHigh : 0);
    DDBLTFX effects = {sizeof effects, .ddckSrcColorkey = {kKeyLow, kKeyHigh}};
    OK(to, Blt, (RECT*)&each->to, from, (RECT*)&each->from, flags[each->keying], &effects);

    // Sampling at centres is expected only for copies to a target from another surface, and not
    // when a keyed copy comes from a target too. This matters only for the stretched cases.
    Model(&picture, source, each, toTarget && from != to && !(fromTarget && each->keying != kNoKey));
    if (!CHECK(Shows(to, &picture))) {
        Report("%s, to target %d, from target %d, from itself %d", each->name, toTarget, fromTarget,
               from == to);
    }
}

static void CheckFillAndBltFast(IDirectDrawSurface* to, bool toTarget, IDirectDrawSurface* from) {
    // The area sticks out at the left and the bottom, so the fill must be clipped to columns 0 to
    // 8 and rows 3 to 14.
    const RECT area = {-2, 3, 9, 40};
    Pixels picture = Scramble(to, toTarget);
    Fill(to, &area, 0xA5C3);
    for (int index = 0; index < kWidth * kHeight; ++index) {
        if (Inside(index % kWidth, index / kWidth, &area)) {
            picture.at[index / kWidth][index % kWidth] = 0xA5C3;
        }
    }
    // BltFast takes just a corner and a source rectangle, so the destination here must start at 5,
    // 4 and have the source's size, 10 by 5.
    const Case fast = {"fast", {5, 4, 15, 9}, {1, 2, 11, 7}, kOwnKey};
    Model(&picture, Scramble(from, false), &fast, false);
    SetSourceKey(from, kKeyLow, kKeyLow);
    OK(to, BltFast, 5, 4, from, (RECT*)&fast.from, DDBLTFAST_SRCCOLORKEY);
    CHECK(Shows(to, &picture));
}

// The palette's change must not bring back pixels that are older than the texture.
static void CheckPaletteChange(IDirectDraw* owner, IDirectDrawSurface* target) {
    IDirectDrawPalette* palette;
    OK(owner, CreatePalette, DDPCAPS_8BIT, NULL, &palette, NULL);
    Pixels picture = Scramble(target, true);
    OK(target, SetPalette, palette);
    // Only one pixel is filled, so the other 314 show whether the texture's contents outlived the
    // new palette.
    Fill(target, &(RECT){0, 0, 1, 1}, 7);
    picture.at[0][0] = 7;
    CHECK(Shows(target, &picture));
}

int GuestMain(void) {
    IDirectDraw* owner = StartRenderer(16);
    // The first index is the kind, plain or target. Of each kind, copy 0 is the destination and
    // copy 1 the source, so that copies within a kind also run between two surfaces.
    IDirectDrawSurface* surfaces[2][2];
    for (int isTarget = 0; isTarget < 2; ++isTarget) {
        for (int copy = 0; copy < 2; ++copy) {
            surfaces[isTarget][copy] = MakeSurface(
                owner, kWidth, kHeight, isTarget ? DDSCAPS_3DDEVICE : DDSCAPS_OFFSCREENPLAIN, NULL);
        }
    }
    // Scramble fills every target through this one, so it must exist before the first check.
    staging = MakeSurface(owner, kWidth, kHeight, DDSCAPS_3DDEVICE, NULL);

    for (int toTarget = 0; toTarget < 2; ++toTarget) {
        IDirectDrawSurface* to = surfaces[toTarget][0];
        for (const Case* each = kCases; each < kCases + COUNT_OF(kCases); ++each) {
            CheckCopy(to, toTarget, surfaces[false][1], false, each);
            CheckCopy(to, toTarget, surfaces[true][1], true, each);
            CheckCopy(to, toTarget, to, toTarget, each);
        }
        CheckFillAndBltFast(to, toTarget, surfaces[false][1]);
    }
    CheckPaletteChange(owner, surfaces[true][0]);
    Report("done");
    return 0;
}
