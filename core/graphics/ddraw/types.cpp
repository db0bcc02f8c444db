/*
 * Translates pixel formats between DirectDraw's flags and masks and the renderer's own kinds, in
 * both directions. A description that matches none of the known kinds is read as 565.
 */
#include "core/graphics/ddraw/types.h"

namespace vantral {

PixelFormat PixelFormatFromDD(const DdPixelFormat& format) {
    if ((format.flags & kDdpfZBuffer) != 0) {
        return {.bitCount = format.bitCount != 0 ? format.bitCount : 16, .kind = PixelFormat::Kind::kDepth};
    }
    // Tested before RGB, because a palettized format can carry both flags, as PixelFormatToDD
    // writes them.
    if ((format.flags & kDdpfPaletteIndexed8) != 0) {
        return kFormatPalettized;
    }
    if ((format.flags & kDdpfRgb) != 0) {
        // The mask counts only with its flag; without it the field may hold leftovers.
        const uint32_t alphaMask = (format.flags & kDdpfAlphaPixels) != 0 ? format.alphaMask : 0;
        return {format.bitCount, format.redMask, format.greenMask, format.blueMask, alphaMask};
    }
    return kFormat565;
}

DdPixelFormat PixelFormatToDD(const PixelFormat& format) {
    uint32_t flags = format.HasAlpha() ? kDdpfRgb | kDdpfAlphaPixels : kDdpfRgb;
    if (format.kind == PixelFormat::Kind::kDepth) {
        flags = kDdpfZBuffer;
    } else if (format.kind == PixelFormat::Kind::kPalettized) {
        flags = kDdpfRgb | kDdpfPaletteIndexed8;
    }
    return {.size = sizeof(DdPixelFormat),
            .flags = flags,
            .fourCc = 0,
            .bitCount = format.bitCount,
            .redMask = format.redMask,
            .greenMask = format.greenMask,
            .blueMask = format.blueMask,
            .alphaMask = format.alphaMask};
}

}  // namespace vantral
