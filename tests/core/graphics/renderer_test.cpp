// What the player sees of the game's frames. A game pixel is 0.75 of the window's, and the game's picture
// begins 80 pixels from the left.
#include <gmock/gmock.h>

#include <random>

#include "core/game/hooks/messages.h"
#include "core/graphics/context/gpu_context.h"
#include "core/graphics/ddraw/direct_draw.h"
#include "core/graphics/ddraw/flip.h"
#include "core/graphics/ddraw/surface.h"
#include "core/graphics/listeners.h"
#include "core/win32/sdl/window.h"
#include "tests/core/graphics/renderer_rig.h"
#include "tests/core/graphics/sample_pictures.h"
#include "tests/support/wait_until.h"

namespace vantral {
namespace {

using testing::HasSubstr;

constexpr Rgb kBlack = {0, 0, 0};
constexpr Rgb kRed = {255, 0, 0};
constexpr Rgb kGreen = {0, 255, 0};
constexpr Rgb kBlue = {0, 0, 255};
constexpr Rgb kWhite = {255, 255, 255};
constexpr uint32_t kBlueArgb = 0xFF0000FF;
constexpr uint32_t kWhiteArgb = 0xFFFFFFFF;
constexpr Box kWindow = {0, 0, 640, 360};
constexpr ColourKey kKey = {kKey565, kKey565};

// Plays the other layers: it hands the renderer whatever a test puts in its fields, and writes
// down calls it gets. With the fields empty it adds nothing to a frame, and the order of the noted
// calls can be read from events.
struct Layers : MenuListener, FilmListener, MissionListener, MusicListener {
    Layers() {
        menuListener.Connect(*this);
        filmListener.Connect(*this);
        missionListener.Connect(*this);
        musicListener.Connect(*this);
    }

    MenuPictures MenuFrame() override { return menu; }
    const GpuTexture* FpsTexture(int /*fps*/, int /*scale*/) override { return digits; }
    std::optional<FilmPicture> FrameForPresent() override { return film; }
    void NoteGameCopy(ByteSpan /*source*/, const Rect& destination) override { lastCopy = destination; }
    void RecogniseMenuScreen(ByteSpan /*pixels*/, int /*pitch*/, uint8_t& state, bool whole) override {
        // The state is the caller's and is set to 1 here, so a second call with the same one
        // reports "same".
        events += std::exchange(state, 1) == 0 ? "new " : "same ";
        events += whole ? "whole, " : "part, ";
    }
    bool GameMissionScreenShown() override { return true; }
    void ResetMissionKeys() override { events += "keys, "; }
    void MissionStarted() override { events += "music, "; }

    MenuPictures menu;
    const GpuTexture* digits = nullptr;
    std::optional<FilmPicture> film;
    Rect lastCopy;
    std::string events;
};

class Renderer : public testing::Test, protected RendererRig {
protected:
    // The bytes run red, green, blue, alpha from the lowest up: 0xFFFF0000 is opaque blue, and
    // 0x800000FF a half-transparent red.
    static GpuTexture PlainTexture(Size size, uint32_t rgba) {
        GpuTexture texture;
        gpuContext.SetPicture(texture, size, std::vector(PixelCount(size), rgba));
        return texture;
    }

    Layers layers;
};

TEST_F(Renderer, ShowsMenusWithWhatTheOtherLayersAdd) {
    IDirectDrawSurface* background =
        MakePicture(kGameSize, std::vector<uint16_t>(PixelCount(kGameSize), kGreen565));
    const Rect corner = {0, 0, 320, 240};
    game.back->Blt(nullptr, background, nullptr, 0, nullptr);
    game.back->Blt(&corner, background, &corner, 0, nullptr);
    EXPECT_EQ(layers.events, "new whole, same part, ");
    EXPECT_EQ(layers.lastCopy, corner);
    settings.showFps = 1;
    EXPECT_EQ(Shot().BoxOf(kGreen), (Box{80, 0, 560, 360}));
    EXPECT_THAT(display.Xdotool({"search", "--name", "Vantral . FPS: [0-9]+"}),
                testing::ContainsRegex("^[0-9]+"));

    const GpuTexture veil = PlainTexture({1, 1}, 0x800000FF);
    const GpuTexture blue = PlainTexture({20, 10}, 0xFFFF0000);
    layers.menu.overlay = &veil;
    layers.digits = &blue;
    const Picture veiled = Shot(PresentFrontAgain);
    // An alpha of 128 in 255 leaves 127 of the green and adds 128 of red. The digits keep their 20
    // x 10 pixels, 4 from the top and right edges.
    EXPECT_EQ(veiled.BoxOf({128, 127, 0}), (Box{80, 0, 560, 360}));
    EXPECT_EQ(veiled.BoxOf(kBlue), (Box{616, 4, 636, 14}));

    settings.showFps = 0;
    layers.menu = {};
    layers.film = {&blue, WholeRect(kGameSize)};
    // Showing the front picture again takes no film frame; the flip does.
    EXPECT_EQ(Shot(PresentFrontAgain).Count(kBlue), 0);
    // The film keeps its texture's 2:1 shape: 640 across make it 320 high, with 20 left above and
    // below. At a 4:3 resolution it has to fit the middle 480, so it is 240 high.
    EXPECT_EQ(Shot().BoxOf(kBlue), (Box{0, 20, 640, 340}));
    settings.resolutionWidth = 320;
    settings.resolutionHeight = 240;
    EXPECT_EQ(Shot().BoxOf(kBlue), (Box{80, 60, 560, 300}));
}

TEST_F(Renderer, ShowsDirectWritesToThePrimary) {
    // One call need not present at once, so it is repeated until the screenshot is on disk.
    const auto pendingIsShown = [&] {
        return WaitUntil([&] { return PresentPendingPrimary(), fs::exists(folder / "shot.bmp"); });
    };
    EXPECT_EQ(Shot([&] { Fill(game.primary, {0, 0, 320, 240}, kRed565); }).width, 0);
    EXPECT_EQ(Shot(pendingIsShown).BoxOf(kRed), (Box{80, 0, 320, 180}));
    EXPECT_EQ(Shot(PresentPendingPrimary).width, 0);

    DdSurfaceDesc desc{};
    game.primary->Lock(nullptr, &desc, 0, nullptr);
    std::fill_n(static_cast<uint16_t*>(desc.surface), 640 * 40, kGreen565);
    const Picture written = Shot([&] {
        // The lock is held until now, so the write is finished inside the action; its 40 rows come
        // out as 30.
        game.primary->Unlock(nullptr);
        pendingIsShown();
    });
    EXPECT_EQ(written.BoxOf(kGreen), (Box{80, 0, 560, 30}));
    EXPECT_EQ(written.BoxOf(kRed), (Box{80, 30, 320, 180}));
}

TEST_F(Renderer, DrawsThePointerItselfUntilTheGameRestoresWhatWasUnderIt) {
    IDirectDrawSurface* pointer = MakePicture({32, 32}, std::vector<uint16_t>(32 * 32, kRed565));
    IDirectDrawSurface* saved = MakeSurface({68, 64});
    pointer->SetColorKey(kDdKeySrcBlt, &kKey);
    const Rect under = {97, 100, 165, 164};
    // This save, of an area that encloses the pointer's, is what marks the keyed copy after it as
    // the pointer. Its left edge lands at 80 + 100 x 0.75 = 155.
    saved->BltFast(0, 0, game.back, &under, 0);
    game.back->BltFast(100, 100, pointer, nullptr, kDdBltFastKeySrc);
    EXPECT_PRED2(std::mem_fn(&Box::Near), Shot().BoxOf(kRed), (Box{155, 75, 179, 99}));
    EXPECT_EQ(Shot().Count(kRed), 0);

    // What is put back is keyed out altogether, so it could not wipe out a pointer that is in the picture.
    constexpr ColourKey kBlackKey = {0, 0};
    saved->SetColorKey(kDdKeySrcBlt, &kBlackKey);
    game.back->BltFast(under.left, under.top, saved, nullptr, kDdBltFastKeySrc);
    // Two flips bring round the buffer the pointer was drawn for, so a pointer left in its pixels
    // would show up here.
    EXPECT_EQ(Shot().Count(kRed), 0);

    // Without the save beforehand it is a picture like any other.
    game.back->BltFast(100, 100, pointer, nullptr, kDdBltFastKeySrc);
    game.back->BltFast(under.left, under.top, saved, nullptr, kDdBltFastKeySrc);
    EXPECT_EQ(Shot().BoxOf(kRed), (Box{155, 75, 179, 99}));
}

// The hole is the part of the game's picture through which the 3D view shows. The view spans the
// whole window and the picture only its middle 480 pixels, so the width of a coloured box tells
// which of the two it is in. Black would mean that the hole was lost.
TEST_F(Renderer, KeepsTheHoleThroughWhatTheGameDoesToItsPicture) {
    // Text through a lock.
    DrawMission(kBlueArgb);
    DdSurfaceDesc desc{};
    game.back->Lock(nullptr, &desc, 0, nullptr);
    std::fill_n(static_cast<uint16_t*>(desc.surface) + 640 * 100, 640 * 4, kRed565);
    game.back->Unlock(nullptr);
    Picture shot = Shot();
    EXPECT_PRED2(std::mem_fn(&Box::Near), shot.BoxOf(kRed), (Box{80, 75, 560, 78}));
    EXPECT_EQ(shot.Count(kBlack), 0);
    // The mission is announced once, with the keys reset before the music.
    EXPECT_EQ(layers.events, "keys, music, ");

    // A part saved to memory, drawn over and put back.
    const Rect part = {100, 100, 168, 164};
    IDirectDrawSurface* saved = MakeSurface(SizeOf(part));
    DrawMission(kBlueArgb);
    saved->BltFast(0, 0, game.back, &part, 0);
    Fill(game.back, part, kRed565);
    game.back->BltFast(part.left, part.top, saved, nullptr, 0);
    shot = Shot();
    EXPECT_EQ(shot.Count(kRed) + shot.Count(kBlack), 0);

    // The whole picture kept while the view moves on, until the copy is freed.
    IDirectDrawSurface* kept = MakeSurface(kGameSize, kDdsCaps3DDevice);
    IDirectDrawSurface* keptAgain = MakeSurface(kGameSize, kDdsCaps3DDevice);
    DrawMission(kBlueArgb);
    kept->Blt(nullptr, game.back, nullptr, 0, nullptr);
    keptAgain->Blt(nullptr, kept, nullptr, 0, nullptr);
    DrawMission(kWhiteArgb);
    // A copy of the copy still leads to the blue view, though the white one has been drawn since.
    game.back->Blt(nullptr, keptAgain, nullptr, 0, nullptr);
    EXPECT_EQ(Shot().BoxOf(kBlue), kWindow);
    kept->Release();
    // The blue view went with the first copy, so the hole that keptAgain brings back opens on the
    // latest view, the white one.
    game.back->Blt(nullptr, keptAgain, nullptr, 0, nullptr);
    EXPECT_EQ(Shot().BoxOf(kWhite), kWindow);

    // Painted over, and drawn again in the same frame.
    DrawMission(kBlueArgb);
    // Paint over the view belongs to the picture and so keeps to the middle: 640 x 360 becomes 480
    // x 270.
    Fill(game.back, kViewRect, kRed565);
    EXPECT_EQ(Shot().BoxOf(kRed), (Box{80, 0, 560, 270}));
    DrawMission(kWhiteArgb);
    Fill(game.back, kViewRect, kRed565);
    DrawMission(kBlueArgb);
    EXPECT_EQ(Shot().BoxOf(kBlue), kWindow);
}

TEST_F(Renderer, ComposesMissionsByTheSettings) {
    // The viewport that is cleared is not the current one.
    IDirect3DViewport2* cleared = nullptr;
    game.direct3D->CreateViewport(&cleared, nullptr);
    game.device->AddViewport(cleared);
    PlaceViewport(cleared, {0, 0, 640, 400});
    cleared->Clear(0, nullptr, kD3dClearTarget);
    EXPECT_EQ(gpuContext.ViewHeightUnits(), 400);
    Flip();

    // A lower viewport across the full width is a doorway.
    DrawMission(kBlueArgb);
    PlaceViewport(game.viewport, {0, 0, 640, 200});
    game.viewport->Clear(0, nullptr, kD3dClearTarget);
    PlaceViewport(game.viewport, kViewRect);
    // View units are window pixels here, so 200 stays 200; at the picture's scale it would be 150.
    EXPECT_EQ(Shot().BoxOf(kBlack), (Box{0, 0, 640, 200}));

    // HUD text moves with the HUD, and a message stays with the picture.
    settings.hudPosition = HudPosition::kRight;
    DrawMission(kBlueArgb);
    // Starts above the HUD's first line, 360, and reaches into it, yet moves as a whole: the HUD
    // now begins at 160, and 160 + 200 x 0.75 is 310.
    Fill(game.back, {200, 340, 440, 372}, kRed565);
    // What is drawn under this flag stays on the centred picture: 80 + 40 x 0.75 is 110. Left on,
    // it would mark later drawing as a message too.
    messageDrawActive = true;
    Fill(game.back, {40, 40, 200, 80}, 0xFFFF);
    messageDrawActive = false;
    Picture shot = Shot();
    EXPECT_EQ(shot.BoxOf(kGreen), (Box{160, 270, 640, 360}));
    EXPECT_EQ(shot.BoxOf(kRed), (Box{310, 255, 490, 279}));
    EXPECT_PRED2(std::mem_fn(&Box::Near), shot.BoxOf(kWhite), (Box{110, 30, 230, 60}));

    const GpuTexture panel = PlainTexture({1, 1}, 0xFFFF00FF);
    layers.menu.panel = {&panel, {160, 80}};
    shot = Shot(PresentFrontAgain);
    EXPECT_EQ(shot.BoxOf({255, 0, 255}), (Box{260, 150, 380, 210}));
    // About half of the pixels outside the panel are blacked out: 223200 / 2 = 111600.
    EXPECT_NEAR(shot.Count(kBlack), (640 * 360 - 120 * 60) / 2, 15000);
    EXPECT_EQ(gpuContext.LastPlacement().panelRect, FractionOf({260, 150, 380, 210}, {640, 360}));
    layers.menu = {};

    settings.stretch = 1;
    DrawMission(kBlueArgb);
    shot = Shot();
    EXPECT_EQ(shot.BoxOf(kBlue), (Box{0, 0, 640, 270}));
    EXPECT_EQ(shot.BoxOf(kGreen), (Box{0, 270, 640, 360}));
    EXPECT_FALSE(gpuContext.LastPlacement().hudLayout || gpuContext.LastPlacement().panelRect);
}

TEST_F(Renderer, DimsTheSidesInStepWithTheGamesPattern) {
    std::vector<uint16_t> checkerboard(64 * 64);
    for (size_t index = 0; index < checkerboard.size(); ++index) {
        // 64 is even, so this is the parity of row plus column: the top left pixel is keyed out,
        // its neighbours are red.
        checkerboard[index] = (index / 64 + index) % 2 == 0 ? kKey565 : kRed565;
    }
    IDirectDrawSurface* tile = MakePicture({64, 64}, checkerboard);
    tile->SetColorKey(kDdKeySrcBlt, &kKey);

    // At this size the picture's pixels are the window's, and begin at an odd column.
    settings.hudPosition = HudPosition::kHidden;
    settings.resolutionWidth = 854;
    settings.resolutionHeight = 480;
    DrawMission(kBlueArgb);
    for (int index = 0; index < 80; ++index) {
        game.back->BltFast(index % 10 * 64, index / 10 * 64, tile, nullptr, kDdBltFastKeySrc);
    }
    const Picture shot = Shot();
    for (int x = 0; x < shot.width; ++x) {
        const auto sampled = [](int at, double scale) { return static_cast<int>((at + 0.5) * scale); };
        // The picture starts at (854 - 640) / 2 = 107, and the pattern must run on from there to
        // both sides. Left of it the difference is negative and an odd one leaves -1, hence the
        // test against 0. At x = 0 it is -107, so red; at x = 80 it is 0, so blue.
        const bool covered = (sampled(x, 854.0 / 640) - 107 + sampled(0, 480.0 / 360)) % 2 != 0;
        ASSERT_EQ(shot.At(x, 0), covered ? kRed : kBlue) << x;
    }
}

// With these matrices the eye looks along z, and a point in the window is a direction of (x, y, 1) in NDC.
void LookAhead(IDirect3DDevice2* device) {
    // Vectors are rows: a point comes out with w equal to its z and a depth of 0.5, whatever its
    // distance.
    constexpr gpu::Matrix kProjection = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0.5F, 1}, {0, 0, 0, 0}}};
    device->SetTransform(D3dTransform::kProjection, &kProjection);
}

// Takes the centre of a window pixel and turns y to point up: (320, 100) gives about (0.002,
// 0.442).
PointF NdcOf(int x, int y) { return {(x + 0.5) / 320 - 1, 1 - (y + 0.5) / 180}; }

TEST_F(Renderer, DrawsTheSkyByDirectionAndWaterWithRipples) {
    LookAhead(game.device);
    // The tent is seen from inside, where culling could drop its faces.
    Set(RenderState::kCullMode, kD3dCullNone);
    const auto drawFan = [&](std::span<const D3dVertex> vertices) {
        game.viewport->Clear(0, nullptr, kD3dClearTarget | kD3dClearZBuffer);
        game.device->DrawPrimitive(D3dPrimitive::kTriangleFan, D3dVertexType::kLit, vertices.data(),
                                   vertices.size(), 0);
        return Shot();
    };

    // The clouds' red and blue tell their texture coordinates.
    std::vector<uint16_t> clouds(32 * 32);
    for (size_t index = 0; index < clouds.size(); ++index) {
        clouds[index] = index % 32 << 11 | index / 32;
    }
    UseTexture(MakePicture({32, 32}, clouds, kDdsCapsTexture));
    std::array<float, 71> sky{};
    sky[66] = 0.2F;
    sky[68] = 0.9F;
    sky[70] = 0.6F;
    messageListObject = sky.data();
    DrawMission(kWhiteArgb);
    messageListObject = nullptr;
    Picture shot = Shot();
    for (const Point at : {Point{20, 10}, Point{320, 100}, Point{600, 170}}) {
        const auto [x, y] = NdcOf(at.x, at.y);
        // The radius falls evenly from 0.4 at the horizon to 0 straight up. At (320, 100) the
        // elevation is about 0.416, so the radius is 0.294, red about 115 and blue about 151. The
        // margin of 9 is little more than one step of a 5-bit colour.
        const double radius = 0.4 * (1 - std::atan2(y, std::hypot(x, 1)) / (std::numbers::pi / 2));
        EXPECT_NEAR(shot.At(at.x, at.y).red, 255 * (0.45 + radius * x / std::hypot(x, 1)), 9);
        EXPECT_NEAR(shot.At(at.x, at.y).blue, 255 * (0.3 + radius / std::hypot(x, 1)), 9);
    }

    // A tent half as high as its radius, whose own texture coordinates are all 0.
    UseTexture(MakePicture({32, 64}, GradientPixels(), kDdsCapsTexture));
    const D3dVertex tent[] = {{{0, 50, 0}, 0, kWhiteArgb},
                              {{-100, 0, 0}, 0, kWhiteArgb},
                              {{-60, 0, 80}, 0, kWhiteArgb},
                              {{60, 0, 80}, 0, kWhiteArgb},
                              {{100, 0, 0}, 0, kWhiteArgb}};
    shot = drawFan(tent);
    for (const Point at : {Point{20, 10}, Point{320, 100}, Point{600, 160}}) {
        const auto [x, y] = NdcOf(at.x, at.y);
        // The eye's ray meets the cone at y / (y + 0.5 r) of its height, and the gradient runs
        // from black at the top to red at the rim. At (320, 100) that is 0.469, so red is about
        // 135.
        EXPECT_NEAR(shot.At(at.x, at.y).red, 255 * (1 - y / (y + 0.5 * std::hypot(x, 1))), 6);
    }
    EXPECT_THAT(folder.Log(), HasSubstr("view: nothing of the scenery drawn"));
    settings.skyDome = 0;
    EXPECT_EQ(drawFan(tent).At(320, 100), kBlack);
    EXPECT_THAT(folder.Log(), HasSubstr("view: scenery drawn again after 2 frames"));

    UseTexture(MakePicture({8, 8}, WaterPixels(), kDdsCapsTexture));
    // The coordinates end at 0.8 downwards, short of the last row of texels at 0.875, which holds
    // the pixels that are not plain blue.
    const D3dVertex pool[] = {{{-1, 1, 1}, 0, kWhiteArgb, 0, 0.1F, 0.1F},
                              {{1, 1, 1}, 0, kWhiteArgb, 0, 0.9F, 0.1F},
                              {{1, -1, 1}, 0, kWhiteArgb, 0, 0.9F, 0.8F},
                              {{-1, -1, 1}, 0, kWhiteArgb, 0, 0.1F, 0.8F}};
    const Rgb water = {33, 97, 198};
    shot = drawFan(pool);
    // The whole window but for the 480 x 90 that the lower part of the picture covers. Ripples
    // keep the colour within 20, but move it by more than 1 in many places.
    EXPECT_EQ(shot.Count(water, 20), 640 * 360 - 480 * 90);
    EXPECT_LT(shot.Count(water, 1), 640 * 360 / 2);
    settings.waterShader = 0;
    EXPECT_EQ(drawFan(pool).Count(water, 1), 640 * 360 - 480 * 90);
}

TEST_F(Renderer, FiltersDistantTexturesWithMipmapsThatFollowTheirPicture) {
    LookAhead(game.device);
    settings.anisotropicFiltering = 1;
    Set(RenderState::kTextureMag, kD3dFilterNearest + 1);
    IDirectDrawSurface* texture = MakeSurface({8, 8}, kDdsCapsTexture);
    UseTexture(texture);
    // The triangle reaches past the window on two sides. 2560 repeats over 1280 pixels and 1440
    // over 720 make two a pixel, so each pixel should show the texture's mean: 2 red columns of 8
    // give about 64, and 6 give 191.
    const D3dVertex wall[] = {{{-1, 1, 1}, 0, kWhiteArgb, 0, 0, 0},
                              {{3, 1, 1}, 0, kWhiteArgb, 0, 2560, 0},
                              {{-1, -3, 1}, 0, kWhiteArgb, 0, 0, 1440}};
    for (const int columns : {2, 6}) {
        // The texture is drawn into again after use, so the second pass fails if the mipmaps still
        // hold the first picture.
        Fill(texture, {0, 0, columns, 8}, kRed565);
        game.viewport->Clear(0, nullptr, kD3dClearZBuffer);
        game.device->DrawPrimitive(D3dPrimitive::kTriangleList, D3dVertexType::kLit, wall, 3, 0);
        EXPECT_NEAR(Shot().At(100, 100).red, 255 * columns / 8.0, 3);
    }
}

TEST(Lifetimes, ObjectsCanBeReleasedInAnyOrderAndAfterTheWindow) {
    const RendererWindow screen;
    std::mt19937 random(1);
    for (int round = 0; round < 40; ++round) {
        const MissionObjects game(screen.window);
        std::vector<IUnknown*> objects = game.All();
        IDirect3DLight* light = nullptr;
        IDirectDrawPalette* palette = nullptr;
        IDirectDrawClipper* clipper = nullptr;
        game.direct3D->CreateLight(&light, nullptr);
        game.directDraw->CreatePalette(0, nullptr, &palette, nullptr);
        game.directDraw->CreateClipper(0, &clipper, nullptr);
        game.viewport->AddLight(light);
        game.primary->SetPalette(palette);
        game.back->SetClipper(clipper);
        objects.insert(objects.end(), {light, palette, clipper});
        game.primary->Flip(nullptr, 0);
        Fill(game.primary, {0, 0, 1, 1}, 0);
        // The rounds after this one build their objects on a window that is gone.
        if (round == 20) {
            gpu::WindowClosing(SdlWindowOf(screen.window));
            PlatformDestroyWindow(screen.window);
        }

        std::shuffle(objects.begin(), objects.end(), random);
        for (; !objects.empty(); objects.pop_back()) {
            // An object leaves the list after its release, so the viewport is used right up to its
            // own turn, perhaps with the device or the surfaces gone already.
            if (std::ranges::count(objects, game.viewport) != 0) {
                game.viewport->Clear(0, nullptr, kD3dClearZBuffer);
            }
            objects.back()->Release();
        }
        PresentPendingPrimary();
        PresentFrontAgain();
        EXPECT_EQ(DirectDrawInstance(), nullptr);
        EXPECT_FALSE(Surface::From(game.primary) || Surface::From(game.back) || Surface::From(game.zBuffer) ||
                     Palette::From(palette));
    }
}

TEST(Lifetimes, AFailedStartIsFinalAndBlocksNothing) {
    // Mesa then claims only OpenGL 2.1, which the renderer does not accept. It has to be told
    // before the context is asked for.
    setenv("MESA_GL_VERSION_OVERRIDE", "2.1", 1);
    const RendererWindow screen;
    EXPECT_FALSE(gpuContext.Start(screen.window));
    EXPECT_FALSE(gpuContext.Start(screen.window));
    EXPECT_THAT(screen.folder.Log(), HasSubstr("OpenGL: no context"));
    gpu::WindowClosing(SdlWindowOf(screen.window));
}

}  // namespace
}  // namespace vantral
