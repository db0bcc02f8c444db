// The lives of windows, the message queue, and SDL events that are hard to make for real.
#include <SDL3/SDL.h>

#include <thread>

#include "core/win32/sdl/display.h"
#include "core/win32/sdl/listeners.h"
#include "core/win32/sdl/message_box.h"
#include "core/win32/sdl/mouse.h"
#include "core/win32/sdl/steam_deck.h"
#include "core/win32/sdl/window_geometry.h"
#include "tests/core/win32/window_fixture.h"
#include "tests/support/wait_until.h"

namespace vantral {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;

// Matches on the message number alone and ignores both parameters.
auto Is(uint32_t message) { return Field(&Received::message, message); }

// SDL keeps windowID at the same place in its window, key, button and wheel events, so setting it
// through the window member serves all of them.
void Push(HWND hwnd, SDL_Event event) {
    event.window.windowID = SDL_GetWindowID(SdlWindowOf(hwnd));
    SDL_PushEvent(&event);
}

// For each message in turn, the procedure destroys its own window while handling it. Whatever the
// moment, kWmDestroy must arrive once, kWmNcDestroy must come last, and the closing listener must
// be told once.
TEST_F(WindowTest, AProcedureMayDestroyItsWindowOnAnyMessage) {
    struct Renderer : WindowClosingListener {
        int closings = 0;
        // Counts a closing only if the SDL window still has an ID, so a call made after SDL
        // destroyed it would show up as a missing count.
        void WindowClosing(SDL_Window* window) override { closings += SDL_GetWindowID(window) != 0; }
    } renderer;
    windowClosingListener.Connect(renderer);

    for (const uint32_t fatal : {kWmActivateApp, kWmActivate, kWmSize, kWmMove, kWmDestroy, kWmNcDestroy}) {
        onMessage = [fatal](HWND hwnd, uint32_t message) {
            if (message == fatal) {
                PlatformDestroyWindow(hwnd);
            }
        };
        HWND hwnd = Open("title");
        PlatformSetWindowPos(hwnd, kHwndTop, {5, 5}, {100, 100}, kSwpShowWindow);
        // If the procedure has already destroyed the window, this call gets a dead handle and must
        // do nothing. For kWmDestroy and kWmNcDestroy it starts the destruction itself, and the
        // procedure's call is nested inside it.
        PlatformDestroyWindow(hwnd);

        const Messages messages = Dispatch();
        EXPECT_THAT(std::vector(messages.end() - 2, messages.end()),
                    ElementsAre(Is(kWmDestroy), Is(kWmNcDestroy)));
        EXPECT_THAT(messages, testing::Contains(Is(kWmDestroy)).Times(1));
        // The exchange also resets the count for the next round.
        EXPECT_EQ(std::exchange(renderer.closings, 0), 1);
    }
}

TEST_F(WindowTest, NothingPretendsToWorkWhenSdlCannotStart) {
    // Replaces the offscreen driver that the fixture's constructor chose.
    setenv("SDL_VIDEO_DRIVER", "none", 1);
    unsetenv("DISPLAY");
    // The second attempt shows that a failed start is not taken for a finished one.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(PlatformRegisterClass("Recorder", {}), 0);
        EXPECT_EQ(Open(), nullptr);
    }
    EXPECT_THAT(folder.Log(), HasSubstr("sdl: could not start: "));
    EXPECT_THAT(PlatformListDisplayModes(), IsEmpty());
    EXPECT_EQ(PlatformGetSystemMetrics(0), 640);
    // A box with only an OK button can be answered without being shown; a yes-or-no question
    // cannot, and gives 0.
    EXPECT_EQ(PlatformMessageBox(nullptr, "", "", kMbIconError), kIdOk);
    EXPECT_EQ(PlatformMessageBox(nullptr, "", "", kMbYesNo), 0);
}

// Move 2 replaces move 1, as nothing lies between them. Move 3 stays apart because it belongs to
// another window, and move 5 because the key message 4 precedes it.
TEST_F(WindowTest, TheQueueMergesMovesFiltersAndForgetsDestroyedWindows) {
    HWND first = Open();
    HWND second = Open();
    PlatformPostMessage(first, kWmMouseMove, 0, 1);
    PlatformPostMessage(first, kWmMouseMove, 0, 2);
    PlatformPostMessage(second, kWmMouseMove, 0, 3);
    std::thread([first] { PlatformPostMessage(first, kWmKeyDown, 0, 4); }).join();
    PlatformPostMessage(first, kWmMouseMove, 0, 5);
    PlatformPostQuitMessage(7);

    EXPECT_EQ(PlatformPeekMessage({second}, false)->lParam, 3);
    EXPECT_EQ(PlatformPeekMessage({nullptr, kWmKeyDown, kWmKeyUp}, false)->lParam, 4);
    // The quit message belongs to no window, so a filter on one does not find it.
    EXPECT_FALSE(PlatformPeekMessage({first, kWmQuit, kWmQuit}, false));
    // The range ends at kWmQuit, which is 0x12 and so below the key and mouse messages still
    // waiting; the quit message is found past them and removed.
    EXPECT_EQ(PlatformPeekMessage({nullptr, 0, kWmQuit}, true)->wParam, 7);

    PlatformDestroyWindow(second);
    EXPECT_FALSE(PlatformPeekMessage({second}, false));
    // The destruction of second reached the procedure directly, so its two messages come before
    // the queued ones. Move 3 went with its window.
    EXPECT_EQ(
        Dispatch(),
        (Messages{
            {kWmDestroy}, {kWmNcDestroy}, {kWmMouseMove, 0, 2}, {kWmKeyDown, 0, 4}, {kWmMouseMove, 0, 5}}));
}

TEST_F(WindowTest, OnlyTheFirstWindowsThreadPumpsEvents) {
    HWND hwnd = Open("title");
    Dispatch();
    Push(hwnd, {.window = {SDL_EVENT_WINDOW_CLOSE_REQUESTED}});
    std::thread([hwnd] {
        // The event must stay pending for the main thread. Received messages are kept in one
        // static list, so the join is also what keeps the two threads from using it at once.
        EXPECT_THAT(Dispatch(), IsEmpty());
        EXPECT_FALSE(PlatformIsWindowOfThisThread(hwnd));
    }).join();
    EXPECT_THAT(Dispatch(), ElementsAre(Is(kWmClose)));
}

// The key's 0x401E0001 is repeat count 1, scan code 0x1E and the bit for a key already down.
// Coordinates lose their fraction, so -1.5 and 2.9 pack into 0x0002FFFF. Half a wheel step is 60,
// flipped to -60, or 0xFFC4 in the high word. F13, button 6, the sideways wheel and SDL's quit
// event yield no message.
TEST_F(WindowTest, RepeatsDoubleClicksAndFineWheelsBecomeMessages) {
    for (const uint32_t classStyle : {0U, kCsDblClks}) {
        HWND hwnd = Open("title", classStyle);
        Dispatch();
        Push(hwnd,
             {.key = {.type = SDL_EVENT_KEY_DOWN, .scancode = SDL_SCANCODE_A, .down = true, .repeat = true}});
        Push(hwnd, {.key = {.type = SDL_EVENT_KEY_DOWN, .scancode = SDL_SCANCODE_F13, .down = true}});
        for (const uint8_t button : {SDL_BUTTON_RIGHT, SDL_BUTTON_X2, 6}) {
            Push(hwnd, {.button = {.type = SDL_EVENT_MOUSE_BUTTON_DOWN,
                                   .button = button,
                                   .down = true,
                                   .clicks = 2,
                                   .x = -1.5F,
                                   .y = 2.9F}});
        }
        Push(hwnd,
             {.wheel = {.type = SDL_EVENT_MOUSE_WHEEL, .y = 0.5F, .direction = SDL_MOUSEWHEEL_FLIPPED}});
        Push(hwnd, {.wheel = {.type = SDL_EVENT_MOUSE_WHEEL, .x = 1}});
        Push(hwnd, {.type = SDL_EVENT_QUIT});
        EXPECT_EQ(Dispatch(), (Messages{{kWmKeyDown, 'A', 0x401E0001},
                                        {classStyle != 0 ? kWmRButtonDblClk : kWmRButtonDown, 0, 0x0002FFFF},
                                        {kWmXButtonDown, 0x20000, 0x0002FFFF},
                                        {kWmMouseWheel, 0xFFC40000}}));
    }
}

// Two pushes share one kWmInput, and reading returns their sum, (3,0) + (-1,2) = (2,2), then
// empties it. The second round shows that a new message is posted after the read.
TEST_F(WindowTest, RawMotionIsSummedBehindOneInputMessage) {
    ASSERT_TRUE(PlatformRelativeMouseAvailable(Open("title")));
    Dispatch();
    for (int round = 0; round < 2; ++round) {
        PlatformPushMouseMotion({3, 0});
        PlatformPushMouseMotion({-1, 2});
        EXPECT_THAT(Dispatch(), ElementsAre(Is(kWmInput), Is(kWmMouseMove)));
        EXPECT_EQ(PlatformReadMouseMotion(), (Point{2, 2}));
        EXPECT_EQ(PlatformReadMouseMotion(), std::nullopt);
    }
}

TEST_F(WindowTest, ADisplayWithoutModesOffersTheStandardSizesThatFit) {
    // 1024x768 is expected twice, at the end of the list.
    EXPECT_THAT(PlatformListDisplayModes(), ElementsAre(Size{640, 480}, Size{800, 600}, Size{960, 600},
                                                        Size{1024, 768}, Size{1024, 768}));
}

TEST_F(WindowTest, ASteamDeckHasNoRawMouseButAsksSteamForAKeyboard) {
    // SDL opens links through the desktop's opener.
    Spill(folder / "xdg-open", "#!/bin/sh\necho \"$1\" >> links\n");
    fs::permissions(folder / "xdg-open", fs::perms::owner_all);
    // The folder goes first, so the script is found ahead of a real opener. It writes to a
    // relative path, so the current directory has to be the game folder.
    setenv("PATH", (folder.Path().string() + ":" + getenv("PATH")).c_str(), 1);
    setenv("SteamDeck", "1", 1);

    HWND hwnd = Open("title");
    EXPECT_FALSE(PlatformRelativeMouseAvailable(hwnd));
    EXPECT_FALSE(PlatformSetRelativeMouse(hwnd, true));

    // The rectangle runs from 20 to 20 vertically, and its height of 0 is raised to 1.
    const std::string open = "steam://open/keyboard?XPosition=10&YPosition=20&Width=100&Height=1&Mode=0\n";
    EXPECT_TRUE(PlatformScreenKeyboard(hwnd, Rect{10, 20, 110, 20}));
    // The script runs on its own time, so the test waits for its output. The first link must be
    // there before the second is asked for, as both are appended to one file.
    ASSERT_TRUE(WaitUntil([&] { return Slurp(folder / "links") == open; }));
    EXPECT_TRUE(PlatformScreenKeyboard(hwnd, std::nullopt));
    EXPECT_TRUE(WaitUntil([&] { return Slurp(folder / "links") == open + "steam://close/keyboard\n"; }));
}

}  // namespace
}  // namespace vantral
