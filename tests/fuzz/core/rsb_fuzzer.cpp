// An RSB file, as a picture, as a sky and as a font.
#include "core/graphics/pictures/rsb.h"
#include "core/graphics/pictures/sky_gradient.h"
#include "core/ui/menu/rsb_font.h"
#include "tests/fuzz/fuzzer.h"

namespace vantral {

void Fuzz(ByteSpan input) {
    const std::optional<RsbPicture> picture = ParseRsb(input);
    if (!picture || !picture->Is565()) {
        return;
    }
    const RsbImage image{picture->size.width, picture->size.height, picture->ToRgba()};
    if (IsSkyGradient(image.pixels, picture->size)) {
        SmoothGradient(image.pixels, picture->size);
    }
    Require(TextWidth(RsbFont(image), AsText(input)) >= 0);
}

}  // namespace vantral
