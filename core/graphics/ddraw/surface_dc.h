// A device context over a copy of a surface's pixels, through which the game draws its text.
#pragma once

#include "core/graphics/pixel_buffer.h"
#include "core/win32/gdi/gdi.h"

namespace vantral {

class SurfaceDc {
public:
    SurfaceDc(const PixelBuffer& pixels, const ColourTable& colours);
    SurfaceDc(const SurfaceDc&) = delete;
    SurfaceDc& operator=(const SurfaceDc&) = delete;
    ~SurfaceDc();

    // Null when GDI has refused.
    [[nodiscard]] HDC Handle() const { return dc_; }

    void CopyTo(PixelBuffer& pixels) const;

private:
    DibSection dib_;
    HDC dc_ = nullptr;
};

}  // namespace vantral
