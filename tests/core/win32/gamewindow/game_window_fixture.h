// For tests of the game window: the layers above it, played by the test.
#pragma once

#include <set>

#include "core/win32/gamewindow/game_window.h"
#include "core/win32/gamewindow/listeners.h"
#include "core/win32/gamewindow/window_hook.h"
#include "tests/core/win32/window_fixture.h"

namespace vantral {

// A 640 x 480 picture at twice its size, with a bar of 100 pixels to its left.
struct FakePicture : PictureListener {
    // While this is empty, points go through FitRect instead; a test sets an origin and a scale
    // here to move the picture.
    std::optional<PicturePlacement> placement;

    bool RendererReady() override { return true; }
    // The client point 740,480 therefore comes out as (740 - 100) / 2, 480 / 2, which is 320,240
    // in the game.
    Rect FitRect(Size /*picture*/) override { return {100, 0, 1380, 960}; }
    std::optional<PicturePlacement> Placement() override { return placement; }
};

struct FakeInput : WindowInputListener {
    // Starts true so that a test can see the window code clear it.
    bool padInUse = true;
    bool planning = false;
    bool classicKeys = false;
    bool mapShown = false;
    bool remapWaiting = false;
    bool goCodeMenuOpen = false;
    // Holds mouse buttons and wheel directions as well as keys, since they reach ProgramKeyMessage
    // as codes too.
    std::set<int> programKeys;
    std::set<uint32_t> menuMessages;

    std::vector<std::pair<int, bool>> programStrokes;
    std::vector<int> assignedKeys;
    int textBoxEnters = 0;
    int planningClicks = 0;
    PointF menuPointer;
    PointF goCodePointer;

    void ClearPadInUse() override { padInUse = false; }
    void TextBoxEnter() override { ++textBoxEnters; }
    void NotePlanningLoadClick() override { ++planningClicks; }
    bool GamePlanningScreenShown() override { return planning; }
    bool ClassicKeyPresetInUse() override { return classicKeys; }
    bool GameMapShown() override { return mapShown; }
    bool RemapWaitingForKey() override { return remapWaiting; }
    bool GoCodeMenuOpen() override { return goCodeMenuOpen; }
    int GoCodeMenuKey() override { return ' '; }
    // Keeps the latest movement and adds nothing up.
    void MoveGoCodePointer(PointF movement) override { goCodePointer = movement; }

    // Returning true keeps the message from the game. An open go-code menu claims every code, but
    // only those in programKeys are recorded.
    bool ProgramKeyMessage(int code, bool down, bool /*repeat*/) override {
        if (programKeys.contains(code)) {
            programStrokes.emplace_back(code, down);
        }
        return goCodeMenuOpen || programKeys.contains(code);
    }

    // Notes the pointer even for messages it does not claim, so a test can read the position
    // before it is rounded for the game.
    bool MenuMouseMessage(uint32_t message, uint32_t /*wParam*/, PointF game) override {
        menuPointer = game;
        return menuMessages.contains(message);
    }

    // Takes a code only while a remap is waiting, and the result tells the caller whether it was
    // taken.
    bool RemapAssignProgramKey(int code) override {
        if (remapWaiting) {
            assignedKeys.push_back(code);
        }
        return remapWaiting;
    }
};

class GameWindowTest : public WindowTest {
protected:
    using WindowTest::WindowTest;

    // The cooperative window has to be set before the first Deliver, which posts to it.
    void Adopt(HWND hwnd) {
        pictureListener.Connect(picture);
        windowInputListener.Connect(input);
        SetCooperativeWindow(hwnd);
        HookGameWindow(hwnd);
    }

    // What the game receives of these messages.
    static Messages Deliver(const Messages& messages) {
        // The whole batch is queued before anything is dispatched, so the messages are handled in
        // order, one after another, as in a busy queue.
        for (const auto& [message, wParam, lParam] : messages) {
            PlatformPostMessage(CooperativeWindow(), message, wParam, lParam);
        }
        return Dispatch();
    }

    FakePicture picture;
    FakeInput input;
};

}  // namespace vantral
