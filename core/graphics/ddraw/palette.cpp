/*
 * Keeps the game's palette entries and the packed colours derived from them. All changes go
 * through Store, which brings the two arrays into line again. SetEntries then also shows the
 * primary once more if it uses this palette, since a change of colours alters the picture without
 * a write to its pixels.
 */
#include "core/graphics/ddraw/palette.h"

#include "core/graphics/ddraw/direct_draw.h"
#include "core/graphics/ddraw/flip.h"
#include "core/graphics/ddraw/surface.h"

namespace vantral {
namespace {

constexpr uint32_t kEntryCount = 256;

struct PaletteSize {
    uint32_t flag;
    uint32_t entries;
};

// The first whose flag is set counts.
constexpr PaletteSize sizeTable[] = {
    {kDdPaletteCaps8Bit, 256}, {kDdPaletteCaps4Bit, 16}, {kDdPaletteCaps2Bit, 4}, {kDdPaletteCaps1Bit, 2}};

// Caps with both the 8-bit and the 4-bit flag give 256, and so do caps with none of the flags.
uint32_t NominalSize(uint32_t caps) {
    for (const PaletteSize& size : sizeTable) {
        if ((caps & size.flag) != 0) {
            return size.entries;
        }
    }
    return kEntryCount;
}

// A start of 250 allows a count of 6 but not 7. The start is tested first so that the subtraction
// cannot wrap, and no sum is formed that could overflow.
bool InRange(uint32_t start, uint32_t count) { return start <= kEntryCount && count <= kEntryCount - start; }

}  // namespace

Palette::Palette(uint32_t caps, const PaletteEntry* entries) : caps_(caps) {
    // Null entries give an empty span: nothing is copied, but the colours are still derived from
    // the zeroed entries.
    Store(0, {entries, entries != nullptr ? NominalSize(caps) : 0});
}

void Palette::Store(uint32_t start, std::span<const PaletteEntry> entries) {
    std::ranges::copy(entries, entries_.begin() + start);
    std::ranges::transform(entries_, colours_.begin(),
                           [](PaletteEntry entry) { return PackRgba(entry.red, entry.green, entry.blue); });
}

HRESULT Palette::QueryInterface(const Guid* iid, void** object) {
    return Query(iid, object, {{kIidDirectDrawPalette, As<IDirectDrawPalette>()}});
}

HRESULT Palette::GetCaps(uint32_t* caps) {
    StoreIfAsked(caps, caps_);
    return kOk;
}

HRESULT Palette::GetEntries(uint32_t /*flags*/, uint32_t start, uint32_t count, PaletteEntry* entries) {
    const std::lock_guard lock(graphicsLock);
    if (entries == nullptr || !InRange(start, count)) {
        return kInvalidArgument;
    }
    std::copy_n(entries_.begin() + start, count, entries);
    return kOk;
}

HRESULT Palette::SetEntries(uint32_t /*flags*/, uint32_t start, uint32_t count, const PaletteEntry* entries) {
    const std::lock_guard lock(graphicsLock);
    if (entries == nullptr || !InRange(start, count)) {
        return kInvalidArgument;
    }
    Store(start, {entries, count});
    Surface* primary = PrimarySurface();
    if (primary != nullptr && primary->image.palette.Get() == this) {
        // Has to come before the showing, which syncs the image with the GPU.
        primary->image.NoteColoursChanged();
        PresentIfPrimary(*primary);
    }
    return kOk;
}

}  // namespace vantral
