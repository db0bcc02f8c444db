/*
 * Builds the game's set of DirectDraw and Direct3D objects over a real window, and offers short
 * calls to draw with them and see the result. The window comes first, then the objects that draw
 * into it. Drawing goes to the back buffer and reaches the screen by a flip, and Shot turns a
 * present into a picture the tests can measure. Surfaces made here are not released here; that is
 * left to the caller.
 */
#include "tests/core/graphics/renderer_rig.h"

#include "core/graphics/context/gpu_context.h"
#include "core/graphics/ddraw/direct_draw.h"
#include "core/win32/sdl/window.h"
#include "core/win32/sdl/window_class.h"

namespace vantral {
namespace {

constexpr uint32_t kExclusiveFullScreen = 0x11;

uint32_t GAME_API WindowProcedure(HWND window, uint32_t message, uint32_t wParam, uint32_t /*lParam*/) {
    return PlatformDefWindowProc(window, message, wParam);
}

IDirectDrawSurface* Create(IDirectDraw* owner, const DdSurfaceDesc& desc) {
    IDirectDrawSurface* surface = nullptr;
    owner->CreateSurface(&desc, &surface, nullptr);
    return surface;
}

}  // namespace

MissionObjects::MissionObjects(HWND window) {
    DirectDrawCreate(nullptr, &directDraw, nullptr);
    // DirectDraw grants a flipping primary surface only at the exclusive level, so this comes
    // before the surfaces.
    directDraw->SetCooperativeLevel(window, kExclusiveFullScreen);
    primary = Create(
        directDraw,
        {.flags = kDdsdCaps | kDdsdBackBufferCount, .backBufferCount = 1, .caps = kDdsCapsPrimarySurface});
    zBuffer = Create(directDraw, {.flags = kDdsdCaps, .caps = kDdsCapsZBuffer});
    // The back buffer came into being with the primary. It gets its depth buffer before the device
    // is created on it, since the device draws with both.
    primary->GetAttachedSurface(&kDdsCapsBackBuffer, &back);
    back->AddAttachedSurface(zBuffer);
    directDraw->QueryInterface(&kIidDirect3D2, reinterpret_cast<void**>(&direct3D));
    direct3D->CreateDevice(&kIidDirect3DHalDevice, back, &device);
    direct3D->CreateViewport(&viewport, nullptr);
    device->SetCurrentViewport(viewport);
    PlaceViewport(viewport, kViewRect);
}

std::vector<IUnknown*> MissionObjects::All() const {
    return {directDraw, primary, back, zBuffer, direct3D, device, viewport};
}

RendererWindow::RendererWindow() {
    // SDL and Mesa take these from the environment when they start, so they are set before the
    // window is created.
    setenv("DISPLAY", display.Name().c_str(), 1);
    setenv("SDL_VIDEO_DRIVER", "x11", 1);
    setenv("MESA_SHADER_CACHE_DIR", BuildPath("shader-cache").c_str(), 1);
    settings = {.smoothUpscale = 0, .hudScale = HudScale::kLarge, .msaa = 0, .anisotropicFiltering = 0};
    PlatformRegisterClass("Game", {0, WindowProcedure});
    window = PlatformCreateWindowEx({.className = "Game", .title = "Game", .size = {640, 360}});
}

IDirectDrawSurface* RendererRig::MakeSurface(Size size, uint32_t caps) const {
    return Create(game.directDraw, {.flags = kDdsdCaps | kDdsdWidth | kDdsdHeight,
                                    .height = static_cast<uint32_t>(size.height),
                                    .width = static_cast<uint32_t>(size.width),
                                    .caps = caps});
}

IDirectDrawSurface* RendererRig::MakePicture(Size size, std::span<const uint16_t> pixels,
                                             uint32_t caps) const {
    IDirectDrawSurface* surface = MakeSurface(size, caps);
    DdSurfaceDesc desc{};
    surface->Lock(nullptr, &desc, 0, nullptr);
    // The rows are copied as one block, which needs a pitch of exactly two bytes per pixel of
    // width and no more pixels than the surface holds.
    std::memcpy(desc.surface, pixels.data(), pixels.size_bytes());
    surface->Unlock(nullptr);
    return surface;
}

void RendererRig::UseTexture(IDirectDrawSurface* surface) const {
    IDirect3DTexture2* texture = nullptr;
    uint32_t handle = 0;
    surface->QueryInterface(&kIidDirect3DTexture2, reinterpret_cast<void**>(&texture));
    texture->GetHandle(game.device, &handle);
    texture->Release();
    Set(RenderState::kTextureHandle, handle);
}

void RendererRig::Set(RenderState state, uint32_t value) const {
    game.device->SetRenderState(static_cast<uint32_t>(state), value);
}

void RendererRig::DrawRectangle(const Rect& area, uint32_t argb) const {
    const auto corner = [&](int x, int y, float u, float v) {
        return D3dVertex{{static_cast<float>(x), static_cast<float>(y), 0.5F}, 1, argb, 0, u, v};
    };
    // Clockwise from the top left, so that the fan's two triangles survive Direct3D's default
    // culling.
    const D3dVertex corners[] = {corner(area.left, area.top, 0, 0), corner(area.right, area.top, 1, 0),
                                 corner(area.right, area.bottom, 1, 1), corner(area.left, area.bottom, 0, 1)};
    game.device->DrawPrimitive(D3dPrimitive::kTriangleFan, D3dVertexType::kPreTransformed, corners, 4, 0);
}

void RendererRig::DrawMission(uint32_t argb) const {
    game.viewport->Clear(0, nullptr, kD3dClearTarget | kD3dClearZBuffer);
    DrawRectangle(kViewRect, argb);
    Fill(game.back, {0, 360, 640, 480}, kGreen565);
}

Picture RendererRig::Shot(const std::function<void()>& present) const {
    // With the old picture gone, a present that draws nothing leaves no file, and the loaded
    // picture's width of 0 tells the test so.
    fs::remove(folder / "shot.bmp");
    gpuContext.RequestScreenshot("shot.bmp");
    if (present) {
        present();
    } else {
        Flip();
    }
    return Picture::Load(folder / "shot.bmp");
}

void Fill(IDirectDrawSurface* surface, const Rect& area, uint32_t value) {
    const DdBltFx effects = {.fill = value};
    surface->Blt(&area, nullptr, nullptr, kDdBltColourFill, &effects);
}

void PlaceViewport(IDirect3DViewport2* viewport, const Rect& area) {
    const auto field = [](int value) { return static_cast<uint32_t>(value); };
    // The clip volume starts at (-1, 1) and is 2 by 2, so projected coordinates from -1 to 1 fill
    // the area, with depths from 0 to 1.
    const D3dViewport2 values = {
        0, field(area.left), field(area.top), field(area.Width()), field(area.Height()), -1, 1, 2, 2, 0, 1};
    viewport->SetViewport2(&values);
}

}  // namespace vantral
