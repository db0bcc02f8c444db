// Fills and copies, done on the pixels or on the textures, whichever spares a trip between the two.
#pragma once

#include <optional>

#include "core/graphics/ddraw/surface.h"

namespace vantral {

// One call of Blt or BltFast, as the game made it.
struct BltRequest {
    Surface& destination;
    std::optional<Rect> to;
    Surface* source;
    std::optional<Rect> from;
    uint32_t flags;
    const DdBltFx* effects;

    [[nodiscard]] bool Has(uint32_t anyOfFlags) const { return (flags & anyOfFlags) != 0; }
    [[nodiscard]] Rect DestinationRect() const { return to.value_or(WholeRect(destination.Extent())); }
    [[nodiscard]] Rect SourceRect() const { return from.value_or(WholeRect(source->Extent())); }
    [[nodiscard]] bool CoversDestination() const {
        return Covers(DestinationRect(), WholeRect(destination.Extent()));
    }

    [[nodiscard]] bool ToTarget() const { return destination.image.isRenderTarget; }
    [[nodiscard]] bool FromTarget() const { return source != nullptr && source->image.isRenderTarget; }
    [[nodiscard]] bool FromMemory() const { return source != nullptr && !source->image.isRenderTarget; }
};

}  // namespace vantral
