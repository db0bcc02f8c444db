// The colours of 8-bit surfaces.
#pragma once

#include "core/graphics/ddraw/interfaces.h"
#include "core/graphics/graphics_object.h"
#include "core/graphics/pixel_buffer.h"
#include "core/win32/gdi/gdi_types.h"

namespace vantral {

class Palette final : public GraphicsObject<Palette, InterfaceTag::kPalette, IDirectDrawPalette> {
public:
    // All 256 entries exist whatever the caps; those only say how many are given here, if any.
    Palette(uint32_t caps, const PaletteEntry* entries);

    // The reference follows later changes, so a caller that needs the present colours for longer
    // must copy them.
    [[nodiscard]] const ColourTable& Colours() const { return colours_; }

    HRESULT GAME_API QueryInterface(const Guid* iid, void** object) override;
    HRESULT GAME_API GetCaps(uint32_t* caps) override;
    HRESULT GAME_API GetEntries(uint32_t flags, uint32_t start, uint32_t count,
                                PaletteEntry* entries) override;
    HRESULT GAME_API Initialize(IUnknown*, uint32_t, PaletteEntry*) override {
        return kDdErrAlreadyInitialised;
    }
    HRESULT GAME_API SetEntries(uint32_t flags, uint32_t start, uint32_t count,
                                const PaletteEntry* entries) override;

private:
    // Does not check the range: start plus the number of entries must not exceed 256.
    void Store(uint32_t start, std::span<const PaletteEntry> entries);

    // Reported by GetCaps just as given. It does not limit which entries GetEntries and SetEntries
    // can reach.
    uint32_t caps_;
    // Zeroed before the constructor's body runs, because Store derives colours from all the
    // entries, including those not given.
    std::array<PaletteEntry, 256> entries_{};
    ColourTable colours_{};
};

}  // namespace vantral
