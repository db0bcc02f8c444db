/*
 * Lends a surface's pixels to GDI. The constructor copies them into a bitmap and selects that into
 * a new device context; drawing changes the copy alone, and the surface sees the result once
 * CopyTo has brought it back.
 */
#include "core/graphics/ddraw/surface_dc.h"

namespace vantral {
namespace {

// As wide as the pitch, so that the bitmap's memory is laid out exactly like the surface's.
BitmapInfo BitmapInfoOf(const PixelBuffer& pixels, const ColourTable& colours) {
    const PixelFormat& format = pixels.format;
    BitmapInfo info;
    info.header.width = pixels.pitch / format.BytesPerPixel();
    // A negative height puts the top row first, as in the surface.
    info.header.height = -pixels.size.height;
    info.header.bitCount = static_cast<uint16_t>(format.bitCount);
    if (format.kind == PixelFormat::Kind::kPalettized) {
        std::ranges::transform(colours, info.colours.begin(), PixelCodec(kFormatRgba, kFormatXrgb));
    } else if (format.bitCount == 16 || format.bitCount == 32) {
        // Without masks GDI would take 16 bits for 555 and garble a 565 picture.
        info.header.compression = kBiBitFields;
        info.colours = {format.redMask, format.greenMask, format.blueMask};
    }
    return info;
}

}  // namespace

SurfaceDc::SurfaceDc(const PixelBuffer& pixels, const ColourTable& colours)
    : dib_(PlatformCreateDIBSection(BitmapInfoOf(pixels, colours).header)) {
    if (dib_.bitmap != nullptr) {
        std::ranges::copy(pixels.bytes, dib_.bits.begin());
        dc_ = PlatformCreateCompatibleDC();
        PlatformSelectObject(dc_, dib_.bitmap);
    }
}

SurfaceDc::~SurfaceDc() {
    // The context goes first, as GDI does not delete a bitmap that is still selected into one.
    PlatformDeleteDC(dc_);
    PlatformDeleteObject(dib_.bitmap);
}

void SurfaceDc::CopyTo(PixelBuffer& pixels) const { std::ranges::copy(dib_.bits, pixels.bytes.begin()); }

}  // namespace vantral
