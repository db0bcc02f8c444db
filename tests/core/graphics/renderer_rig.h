// Plays the game's part towards DirectDraw and Direct3D, in a real window. The renderer starts once in a
// process, so each test needs a process of its own, as CTest gives it.
#pragma once

#include <span>

#include "core/graphics/d3d/interfaces.h"
#include "core/graphics/rect.h"
#include "tests/support/game_folder.h"
#include "tests/support/virtual_display.h"

namespace vantral {

constexpr uint32_t kRed565 = 0xF800;
constexpr uint32_t kGreen565 = 0x07E0;
constexpr uint32_t kKey565 = 0xF81F;
constexpr Rect kViewRect = {0, 0, 640, 360};

// The objects with which the game draws a mission.
struct MissionObjects {
    explicit MissionObjects(HWND window);

    // In no particular order.
    [[nodiscard]] std::vector<IUnknown*> All() const;

    IDirectDraw* directDraw = nullptr;
    IDirectDrawSurface* primary = nullptr;
    IDirectDrawSurface* back = nullptr;
    IDirectDrawSurface* zBuffer = nullptr;
    IDirect3D2* direct3D = nullptr;
    IDirect3DDevice2* device = nullptr;
    IDirect3DViewport2* viewport = nullptr;
};

// A window on a display of 640 x 360, in which the game's 3D view is neither widened nor scaled.
class RendererWindow {
public:
    RendererWindow();

    VirtualDisplay display{640, 360};
    ScratchGameFolder folder;
    HWND window = nullptr;
};

class RendererRig : public RendererWindow {
public:
    [[nodiscard]] IDirectDrawSurface* MakeSurface(Size size, uint32_t caps = kDdsCapsOffscreenPlain) const;
    [[nodiscard]] IDirectDrawSurface* MakePicture(Size size, std::span<const uint16_t> pixels,
                                                  uint32_t caps = kDdsCapsOffscreenPlain) const;
    void UseTexture(IDirectDrawSurface* surface) const;
    void Set(RenderState state, uint32_t value) const;

    // Pre-transformed, with the texture across it once.
    void DrawRectangle(const Rect& area, uint32_t argb) const;

    // Clears the view, covers it with the colour and adds a green HUD.
    void DrawMission(uint32_t argb) const;

    void Flip() const { game.primary->Flip(nullptr, 0); }

    // What the action presents; by default a flip.
    [[nodiscard]] Picture Shot(const std::function<void()>& present = {}) const;

    MissionObjects game{window};
};

void Fill(IDirectDrawSurface* surface, const Rect& area, uint32_t value);
void PlaceViewport(IDirect3DViewport2* viewport, const Rect& area);

}  // namespace vantral
