// The structures, flags and results of DirectDraw 5.
#pragma once

#include <cstdint>

#include "core/graphics/pixel_format.h"
#include "core/win32/com.h"

namespace vantral {

// The top bit marks a failure, 0x876 is DirectDraw's facility and the low 16 bits are the code, so
// 0x88760005 is code 5.
constexpr HRESULT kDdErrAlreadyInitialised = 0x88760005;
constexpr HRESULT kDdErrCannotDetachSurface = 0x88760014;
constexpr HRESULT kDdErrNoClipList = 0x887600CD;
constexpr HRESULT kDdErrNoColourKey = 0x887600D7;
constexpr HRESULT kDdErrNotFound = 0x887600FF;
constexpr HRESULT kDdErrSurfaceAlreadyAttached = 0x8876019A;
constexpr HRESULT kDdErrSurfaceNotAttached = 0x887601CC;
constexpr HRESULT kDdErrVerticalBlankInProgress = 0x88760219;
constexpr HRESULT kDdErrNoClipperAttached = 0x88760238;
constexpr HRESULT kDdErrNoPaletteAttached = 0x8876023C;
constexpr HRESULT kDdErrNotAnOverlaySurface = 0x88760244;
constexpr HRESULT kDdErrNotFlippable = 0x88760246;
constexpr HRESULT kDdErrNoDc = 0x8876024A;
constexpr HRESULT kDdErrDcAlreadyCreated = 0x8876026C;

// What an enumeration's callback returns to end it.
constexpr HRESULT kEnumCancel = 0;

// DdPixelFormat::flags
constexpr uint32_t kDdpfAlphaPixels = 0x1;
// Stands beside kDdpfRgb in a palettized format, so it has to be tested first.
constexpr uint32_t kDdpfPaletteIndexed8 = 0x20;
constexpr uint32_t kDdpfRgb = 0x40;
constexpr uint32_t kDdpfZBuffer = 0x400;

// Shared with the game in binary form, so order and widths are fixed: eight fields of four bytes.
// Which masks count depends on flags.
struct DdPixelFormat {
    uint32_t size;
    uint32_t flags;
    uint32_t fourCc;
    uint32_t bitCount;
    uint32_t redMask;
    uint32_t greenMask;
    uint32_t blueMask;
    uint32_t alphaMask;
};
static_assert(sizeof(DdPixelFormat) == 32);

PixelFormat PixelFormatFromDD(const DdPixelFormat& format);
DdPixelFormat PixelFormatToDD(const PixelFormat& format);

// DdSurfaceDesc::flags
constexpr uint32_t kDdsdCaps = 0x1;
constexpr uint32_t kDdsdHeight = 0x2;
constexpr uint32_t kDdsdWidth = 0x4;
constexpr uint32_t kDdsdPitch = 0x8;
constexpr uint32_t kDdsdBackBufferCount = 0x20;
constexpr uint32_t kDdsdZBufferBitDepth = 0x40;
constexpr uint32_t kDdsdSurface = 0x800;
constexpr uint32_t kDdsdPixelFormat = 0x1000;
constexpr uint32_t kDdsdDestBltKey = 0x4000;
constexpr uint32_t kDdsdSrcBltKey = 0x10000;
constexpr uint32_t kDdsdMipMapCount = 0x20000;
constexpr uint32_t kDdsdRefreshRate = 0x40000;

// DdSurfaceDesc::caps
constexpr uint32_t kDdsCapsBackBuffer = 0x4;
constexpr uint32_t kDdsCapsComplex = 0x8;
// Each buffer that BuildFlipChain makes carries this, while kDdsCapsBackBuffer goes to the first
// alone.
constexpr uint32_t kDdsCapsFlip = 0x10;
constexpr uint32_t kDdsCapsFrontBuffer = 0x20;
constexpr uint32_t kDdsCapsOffscreenPlain = 0x40;
constexpr uint32_t kDdsCapsPalette = 0x100;
constexpr uint32_t kDdsCapsPrimarySurface = 0x200;
// CapsOf adds the video memory bits unless this one is set without kDdsCapsVideoMemory.
constexpr uint32_t kDdsCapsSystemMemory = 0x800;
constexpr uint32_t kDdsCapsTexture = 0x1000;
constexpr uint32_t kDdsCaps3DDevice = 0x2000;
constexpr uint32_t kDdsCapsVideoMemory = 0x4000;
constexpr uint32_t kDdsCapsVisible = 0x8000;
constexpr uint32_t kDdsCapsZBuffer = 0x20000;
constexpr uint32_t kDdsCapsMipMap = 0x400000;
constexpr uint32_t kDdsCapsLocalVideoMemory = 0x10000000;

// flags tells which fields are filled in; SizeFor, for one, takes the display's width when
// kDdsdWidth is missing. Height comes before width, as DirectDraw has it.
struct DdSurfaceDesc {
    uint32_t size;
    uint32_t flags;
    uint32_t height;
    uint32_t width;
    int32_t pitch;
    uint32_t backBufferCount;
    // One field with three meanings, so only one of kDdsdMipMapCount, kDdsdZBufferBitDepth and
    // kDdsdRefreshRate can apply to it at a time.
    union {
        uint32_t mipMapCount;
        uint32_t zBufferBitDepth;
        uint32_t refreshRate;
    };
    uint32_t alphaBitDepth;
    uint32_t reserved;
    void* surface;
    ColourKey destOverlayKey;
    ColourKey destBltKey;
    ColourKey srcOverlayKey;
    ColourKey srcBltKey;
    DdPixelFormat pixelFormat;
    uint32_t caps;
};
// Holds only where pointers have 4 bytes: nine fields of 4, the pointer, four keys of 8, the pixel
// format and the caps make 36 + 4 + 32 + 32 + 4 = 108.
static_assert(sizeof(DdSurfaceDesc) == 108);

constexpr uint32_t kDdKeyColourSpace = 0x1;
constexpr uint32_t kDdKeyDestBlt = 0x2;
constexpr uint32_t kDdKeySrcBlt = 0x8;

constexpr uint32_t kDdLockWait = 0x1;
constexpr uint32_t kDdLockReadOnly = 0x10;
constexpr uint32_t kDdLockWriteOnly = 0x20;

constexpr uint32_t kDdBltColourFill = 0x400;
constexpr uint32_t kDdBltKeyDest = 0x2000;
// The override flags take the key from DdBltFx instead of from the surface.
constexpr uint32_t kDdBltKeyDestOverride = 0x4000;
constexpr uint32_t kDdBltKeySrc = 0x8000;
constexpr uint32_t kDdBltKeySrcOverride = 0x10000;
constexpr uint32_t kDdBltRop = 0x20000;
constexpr uint32_t kDdBltDepthFill = 0x2000000;

constexpr uint32_t kDdBltFastKeySrc = 0x1;
constexpr uint32_t kDdBltFastKeyDest = 0x2;

// The array covers fields that are not told apart here and keeps fill at byte 80. 3 + 17 + 1
// fields of 4 bytes are 84, and two keys of 8 make it 100.
struct DdBltFx {
    uint32_t size;
    uint32_t effects;
    uint32_t rop;
    uint32_t rotationDepthAndAlpha[17];
    uint32_t fill;  // a pixel value or a depth
    ColourKey destKey;
    ColourKey srcKey;
};
static_assert(sizeof(DdBltFx) == 100);

// Sets of bit depths, in capabilities.
constexpr uint32_t kDdBitDepth16 = 0x400;
// The bits run against the depths: the deeper the format, the lower the bit.
constexpr uint32_t kDdBitDepth24 = 0x200;
constexpr uint32_t kDdBitDepth32 = 0x100;

constexpr uint32_t kDdPaletteCaps4Bit = 0x1;
constexpr uint32_t kDdPaletteCaps8Bit = 0x4;
constexpr uint32_t kDdPaletteCaps1Bit = 0x100;
constexpr uint32_t kDdPaletteCaps2Bit = 0x200;

// The arrays stand in for runs of fields that are not told apart, so that the named ones keep
// their offsets: 7 + 7 + 3 + 16 + 1 + 57 = 91 fields of 4 bytes, or 364.
struct DdCaps {
    uint32_t size;
    uint32_t caps;
    uint32_t caps2;
    uint32_t colourKeyCaps;
    uint32_t effectCaps;
    uint32_t effectAlphaCaps;
    uint32_t paletteCaps;
    uint32_t stereoAndAlphaCaps[7];
    uint32_t zBufferBitDepths;
    uint32_t videoMemoryTotal;
    uint32_t videoMemoryFree;
    uint32_t overlayAlignmentAndRopCaps[16];
    uint32_t surfaceCaps;
    uint32_t videoAndSystemMemoryCaps[57];
};
static_assert(sizeof(DdCaps) == 364);

}  // namespace vantral
