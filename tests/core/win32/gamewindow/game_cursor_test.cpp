// The window's size, and the game's cursor against a real X server's pointer.
#include "core/win32/gamewindow/game_cursor.h"

#include <SDL3/SDL_video.h>

#include "core/win32/gamewindow/mouse_smoother.h"
#include "core/win32/geometry.h"
#include "core/win32/sdl/mouse.h"
#include "core/win32/sdl/window_geometry.h"
#include "tests/core/win32/gamewindow/game_window_fixture.h"
#include "tests/support/virtual_display.h"
#include "tests/support/wait_until.h"

namespace vantral {
namespace {

using testing::HasSubstr;

// The scale comes down until the window fits: 728 / 480 is 1.52 and gives 1.5, while 1080 / 480 is
// 2.25 and gives 2. It never goes below the game's own 640x480, even on a smaller screen. A chosen
// resolution keeps its shape instead: 728 * 1920 / 1080 is 1294. The scale of ten million would
// overflow 32 bits if it were simply multiplied.
TEST(WindowedSize, ShrinksUntilItFits) {
    const struct {
        Settings wanted;
        Size usable;
        Size client;
    } cases[] = {
        {{.windowScale = 2}, {1280, 960}, {1280, 960}},
        {{.windowScale = 3}, {1366, 728}, {960, 720}},
        {{.windowScale = 3}, {600, 400}, {640, 480}},
        {{.windowScale = 10'000'000}, {1920, 1080}, {1280, 960}},
        {{.resolutionWidth = 800, .resolutionHeight = 600}, {1366, 728}, {800, 600}},
        {{.resolutionWidth = 1920, .resolutionHeight = 1080}, {1366, 728}, {1294, 728}},
        {{.resolutionWidth = 1920, .resolutionHeight = 1080}, {1280, 1024}, {1280, 720}},
    };
    for (const auto& [wanted, usable, client] : cases) {
        EXPECT_EQ(WindowedClientSize({640, 480}, usable, wanted), client) << client.width;
    }
}

// All the motion comes in the first frame, and the sum shows how much has been passed on. The
// results fit 100 * (1 - e^(-t/T)), with T 12 ms at level 1 and 30 ms at level 2, so sixteen
// frames of 1 ms equal one of 16 ms. The five-second frame counts as 100 ms, which gives 96.43.
TEST(MouseSmoother, LosesNothingAndIgnoresTheFrameRate) {
    const auto movedAfter = [](int level, int frames, uint64_t frameMicros) {
        MouseSmoother smoother;
        // Sets the starting time, so that the first real frame has a known length.
        smoother.Step({}, level, 0);
        double moved = 0;
        for (int frame = 1; frame <= frames; ++frame) {
            moved += smoother.Step({frame == 1 ? 100.0 : 0, 0}, level, frame * frameMicros).x;
        }
        return moved;
    };
    EXPECT_EQ(movedAfter(0, 1, 16'000), 100);
    EXPECT_NEAR(movedAfter(1, 1, 16'000), 73.64, 0.01);
    EXPECT_NEAR(movedAfter(1, 16, 1'000), 73.64, 0.01);
    EXPECT_NEAR(movedAfter(2, 1, 16'000), 41.34, 0.01);
    EXPECT_NEAR(movedAfter(2, 1, 5'000'000), 96.43, 0.01);
    EXPECT_NEAR(movedAfter(2, 100, 16'000), 100, 1e-9);
}

constexpr Point kCentre{320, 240};

class GameCursor : public GameWindowTest {
protected:
    GameCursor() : GameWindowTest("x11") {
        // Must come before the window is opened, or it would appear on another display.
        setenv("DISPLAY", display.Name().c_str(), 1);
        Adopt(Open("title"));
        SizeGameWindow(CooperativeWindow(), {640, 480});
        // Focus arrives from the X server some time later. Without it the tests would start too
        // soon.
        EXPECT_TRUE(Eventually([] { return PlatformGetFocus() != nullptr; }));
    }

    template <typename Condition>
    static bool Eventually(Condition condition) {
        return WaitUntil([&condition] {
            // Handles waiting events before each look, since they bring the change that is waited
            // for. The condition may run many times.
            Dispatch();
            return condition();
        });
    }

    void MoveRealPointer(Point screen) {
        display.MoveMouse(screen.x, screen.y);
        ASSERT_TRUE(Eventually([screen] { return PlatformGetCursorPos() == screen; }));
    }

    // Mouse-look lapses when the machine stalls for a quarter of a second, so a step that saw it lapse is
    // tried again.
    static bool LooksLike(const std::function<void()>& move, Point expected) {
        return Eventually([&] {
            // Two frames of centring and reading are what starts mouse-look; the motion under test
            // comes after them. As the whole step may be repeated, move must be able to run more
            // than once.
            for (int frame = 0; frame < 2; ++frame) {
                GameSetCursorPos(kCentre, nullptr);
                Dispatch();
                GameGetCursorPos();
            }
            GameSetCursorPos(kCentre, nullptr);
            move();
            Dispatch();
            return GameGetCursorPos() == expected;
        });
    }

    VirtualDisplay display{1480, 960};
};

TEST_F(GameCursor, TheWindowSwitchesBetweenFullScreenAndFramed) {
    // The window manager may put the frame's corner where the client area's was asked to be.
    const auto covers = [](const Rect& area, int frame) {
        // With a frame of 0 this is a single pixel, so full screen must match exactly.
        const Rect corners = RectAt({area.left, area.top}, {frame + 1, frame + 1});
        return Eventually([&] {
            const bool abovePanels =
                (SDL_GetWindowFlags(SdlWindowOf(CooperativeWindow())) & SDL_WINDOW_FULLSCREEN) != 0;
            return GameWindowClientSize() == SizeOf(area) && abovePanels == (settings.windowed == 0) &&
                   corners.Contains(PlatformClientToScreen(CooperativeWindow(), {}).value());
        });
    };
    settings.windowScale = 1;
    // The second round checks the way back from full screen to a frame.
    for (int round = 0; round < 2; ++round) {
        settings.windowed = 1;
        SizeGameWindow(CooperativeWindow(), {640, 480});
        // The window is centred: (1480 - 640) / 2 is 420 and (960 - 480) / 2 is 240.
        ASSERT_TRUE(covers({420, 240, 1060, 720}, 32)) << folder.Log();
        settings.windowed = 0;
        SizeGameWindow(CooperativeWindow(), {640, 480});
        ASSERT_TRUE(covers({0, 0, 1480, 960}, 0)) << folder.Log();
    }
}

TEST_F(GameCursor, FollowsThePointerAndMovesIt) {
    MoveRealPointer({740, 480});
    // The picture is doubled to 1280x960, with 100 pixels free on either side, so (740 - 100) / 2
    // is 320.
    EXPECT_EQ(GameGetCursorPos(), kCentre);
    MoveRealPointer({1479, 959});
    EXPECT_EQ(GameGetCursorPos(), (Point{639, 479}));
    // The virtual cursor may enter the margins, (1479 - 100) / 2 being 689.5, while the game gets
    // a position held within its 640x480.
    EXPECT_EQ(SyncVirtualCursor(), (PointF{689.5, 479.5}));

    const auto pointerIsAt = [this](std::string_view place) {
        // Asks the X server itself, not the program. The space at the end of each place stops
        // y:200 from matching y:2000.
        return Eventually([&] { return display.Xdotool({"getmouselocation"}).starts_with(place); });
    };
    MovePointerToGame({-500, 100});
    // Screen column 0 is -50 in the game's terms, so -500 stops there.
    EXPECT_EQ(GetVirtualCursor(), (PointF{-50, 100}));
    ASSERT_TRUE(pointerIsAt("x:0 y:200 "));
    MoveVirtualCursorBy({60, 5}, true);
    ASSERT_TRUE(pointerIsAt("x:120 y:210 "));

    input.remapWaiting = true;
    // While a key is awaited the call reports success but leaves the cursor at -50 + 60 and 100 +
    // 5.
    EXPECT_TRUE(GameSetCursorPos(kCentre, nullptr));
    EXPECT_EQ(GameGetCursorPos(), (Point{10, 105}));

    input.remapWaiting = false;
    GameSetCursorPos({100, 100}, nullptr);
    ASSERT_TRUE(pointerIsAt("x:300 y:200 "));
    MoveRealPointer({5, 5});
    MovePointerToSaved();
    ASSERT_TRUE(pointerIsAt("x:300 y:200 "));
}

TEST_F(GameCursor, LooksByRawMotionWhileTheGameCentresThePointer) {
    settings.mouseLookScale = 1.5;
    MoveRealPointer({740, 480});
    // Raw motion is scaled by 1.5: 320 + 15 and 240 - 600. The result may lie outside the screen,
    // or fast turns would be cut short.
    EXPECT_TRUE(LooksLike([] { AddRawMouseDelta({10, -400}); }, {335, -360}));
    EXPECT_THAT(folder.Log(), HasSubstr("mouse: pointer held (mouse-look)"));
    EXPECT_THAT(folder.Log(), HasSubstr("mouse: raw mouse movement received"));
    // Motion added to the virtual cursor is not scaled: 320 + 700.
    EXPECT_TRUE(LooksLike([] { MoveVirtualCursorBy({700, 0}, true); }, {1020, 240}));

    input.mapShown = true;
    // With the map shown, only the sideways part counts.
    EXPECT_TRUE(LooksLike([] { AddRawMouseDelta({10, 10}); }, {335, 240}));

    // Any pointer message lets go of the pointer, even if the game never asks for it again.
    EXPECT_TRUE(Eventually([] {
        Deliver({{kWmMouseMove}});
        return !HoldsRelativeMouse(CooperativeWindow());
    }));
    EXPECT_TRUE(Eventually([] { return GameGetCursorPos() == kCentre; }));
}

TEST_F(GameCursor, SteersTheGoCodeMenuAndLetsGoOfADestroyedWindow) {
    MoveRealPointer({10, 10});
    input.goCodeMenuOpen = true;
    RecentrePointer();
    EXPECT_EQ(PlatformGetCursorPos(), (Point{740, 480}));
    Dispatch();
    // The events from the first centring are handled before this, so the motion added next is all
    // that the menu sees.
    RecentrePointer();

    AddRawMouseDelta({370, -96});
    Dispatch();
    RecentrePointer();
    // Measured in parts of the window: 370 / 1480 and -96 / 960.
    EXPECT_EQ(input.goCodePointer, (PointF{0.25, -0.1}));

    // Without a held pointer the check after the window is destroyed would prove nothing.
    ASSERT_TRUE(HoldsRelativeMouse(CooperativeWindow()));
    PlatformDestroyWindow(CooperativeWindow());
    EXPECT_FALSE(HoldsRelativeMouse(CooperativeWindow()));
    EXPECT_THAT(display.Xdotool({"getmouselocation"}), testing::StartsWith("x:740 y:480 "));
}

}  // namespace
}  // namespace vantral
