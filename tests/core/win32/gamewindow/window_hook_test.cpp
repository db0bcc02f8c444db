// What the game's window procedure gets to see, and what it does not.
#include "core/platform/clock.h"
#include "core/win32/gamewindow/game_cursor.h"
#include "core/win32/gamewindow/synthetic_input.h"
#include "core/win32/sdl/virtual_keys.h"
#include "tests/core/win32/gamewindow/game_window_fixture.h"

namespace vantral {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The notch sits in the high word of wParam, as Windows has it; the low word, for held keys and
// buttons, stays empty.
constexpr uint32_t kWheelUp = PackWords(0, kWheelNotch);
constexpr uint32_t kWheelDown = PackWords(0, -kWheelNotch);

class WindowHook : public GameWindowTest {
protected:
    WindowHook() { Adopt(Open()); }
};

// Client points lose the bar of 100, are halved, rounded and then kept inside 640 x 480. For
// example 1379,959 gives 639.5,479.5, which must come out as 639,479 and not as 640,480, while
// -20,101 gives -60,50.5 and comes out as 0,51.
TEST_F(WindowHook, RestatesSizesAndPositionsInGameUnits) {
    // The constructor has hooked this window already. A second hook must not translate twice, or
    // 740,480 would not arrive as 320,240.
    HookGameWindow(CooperativeWindow());
    // A size sent with wParam 1, for a minimised window, passes as it is, and so does the extra
    // button's position. A move is always reported as 0,0.
    EXPECT_EQ(Deliver({{kWmSize, 0, PackWords(1920, 1080)},
                       {kWmSize, 1, 5},
                       {kWmMove, 0, PackWords(30, 40)},
                       {kWmLButtonDown, kMkLButton, PackWords(740, 480)},
                       {kWmMButtonDblClk, 0, PackWords(1379, 959)},
                       {kWmXButtonDown, 0x10000, PackWords(740, 480)},
                       {kWmMouseMove, 0, PackWords(-20, 101)}}),
              (Messages{{kWmSize, 0, PackWords(640, 480)},
                        {kWmSize, 1, 5},
                        {kWmMove},
                        {kWmLButtonDown, kMkLButton, PackWords(320, 240)},
                        {kWmMButtonDblClk, 0, PackWords(639, 479)},
                        {kWmXButtonDown, 0x10000, PackWords(740, 480)},
                        {kWmMouseMove, 0, PackWords(0, 51)}}));
    // The menus get the exact position, neither rounded nor clamped.
    EXPECT_EQ(input.menuPointer, (PointF{-60, 50.5}));
    // The offset is the exact position less the delivered one: -60,50.5 less 0,51 is -60,-0.5. A
    // point up to 4 away from 0,51 on each axis still counts as that position; 5 away does not.
    EXPECT_EQ(MouseLookOffset({4, 47}), (PointF{-60, -0.5}));
    EXPECT_EQ(MouseLookOffset({5, 51}), std::nullopt);

    // The placement now wins over FitRect: (40 - 10) / 3 is 10 and (80 - 20) / 3 is 20.
    picture.placement = {{10, 20}, 3};
    EXPECT_EQ(Deliver({{kWmMouseMove, 0, PackWords(40, 80)}}),
              (Messages{{kWmMouseMove, 0, PackWords(10, 20)}}));
}

TEST_F(WindowHook, TellsTheGamepadsInputFromThePlayers) {
    PostGameKey(kVkLeft, true);
    PostGameKey('A', false);
    MovePointerToGame({10, 10});
    PostGameMouseButton(true);
    PostGameMouseButton(false);
    const Messages messages = Dispatch();
    ASSERT_EQ(messages.size(), 5);
    // The lParam is built as Windows would build it: a repeat count of 1, the scan code 4B and bit
    // 24 for an extended key. Bit 25, which Windows reserves, is set as well, and it is set in the
    // release of A too.
    EXPECT_EQ(messages[0], (Received{kWmKeyDown, kVkLeft, 0x034B0001}));
    // A release also has the two top bits set, for a key that was down and is going up. A is not
    // an extended key, so bit 24 is clear.
    EXPECT_EQ(messages[1], (Received{kWmKeyUp, 'A', 0xC21E0001}));
    // None of the five posted messages may count as the player's own, or using the pad would
    // switch the pad off.
    EXPECT_TRUE(input.padInUse);
    // The time of the button's release is noted even when the pad caused it.
    EXPECT_NE(LastLeftButtonUp(), 0);

    for (const uint32_t message : {kWmKeyDown, kWmSysKeyDown, kWmLButtonUp, kWmMouseMove, kWmMouseWheel}) {
        // Set again for each message, since the one before has cleared it.
        input.padInUse = true;
        Deliver({{message}});
        EXPECT_FALSE(input.padInUse) << message;
    }
}

TEST_F(WindowHook, NotesEnterClicksAndMarkersOnThePress) {
    struct SoundLog : SoundMarkerListener {
        int markers = 0;
        void SoundLogMarker() override { ++markers; }
    } soundLog;
    soundMarkerListener.Connect(soundLog);
    // Reads the counters afresh at each call, so one lambda serves before and after.
    const auto counts = [&] {
        return std::vector{input.textBoxEnters, input.planningClicks, soundLog.markers};
    };

    // Releases must count for nothing, and neither must the repeat of a held F11, which is marked
    // by kKeyWasDown.
    Deliver({{kWmKeyUp, kVkReturn}, {kWmLButtonUp}, {kWmKeyUp, kVkF11}, {kWmKeyDown, kVkF11, kKeyWasDown}});
    EXPECT_THAT(counts(), testing::Each(0));
    // All three still reach the game: noting a press does not take it.
    EXPECT_THAT(Deliver({{kWmKeyDown, kVkReturn}, {kWmLButtonDown}, {kWmKeyDown, kVkF11}}),
                testing::SizeIs(3));
    EXPECT_THAT(counts(), testing::Each(1));
}

TEST_F(WindowHook, PlanningTakesModernKeysForClassicOnes) {
    const Messages keys{{kWmKeyDown, 'W'}, {kWmKeyUp, kVkTab}, {kWmRButtonDown}};
    // Outside the planning screen the same messages pass untouched, which shows that the screen
    // makes the difference below.
    EXPECT_EQ(Deliver(keys), keys);

    // Tab's S must not be taken for the modern S in its turn.
    input.planning = true;
    // W becomes Up, Tab becomes S and the right button becomes Delete, a press staying a press and
    // a release a release. The new messages carry the lParam of posted keys.
    EXPECT_EQ(Deliver(keys), (Messages{{kWmKeyDown, kVkUp, 0x03480001},
                                       {kWmKeyUp, 'S', 0xC21F0001},
                                       {kWmKeyDown, kVkDelete, 0x03530001}}));
    // X has no classic counterpart here and passes. A wheel notch has no release of its own, so it
    // becomes a timed press of End.
    EXPECT_EQ(Deliver({{kWmKeyDown, 'X'}, {kWmMouseWheel, kWheelDown}}),
              (Messages{{kWmKeyDown, 'X'}, {kWmKeyDown, kVkEnd, 0x034F0001}}));
    // The clock is read after the delivery, so this moment is no earlier than 250 ms after the
    // press.
    ReleaseDueKeys(ClockMillis() + 250);
    EXPECT_EQ(Dispatch(), (Messages{{kWmKeyUp, kVkEnd, 0xC34F0001}}));
}

TEST_F(WindowHook, PlanningLeavesTheClassicPresetAlone) {
    input.planning = true;
    input.classicKeys = true;
    const Messages keys{{kWmKeyDown, 'W'}, {kWmMouseWheel, kWheelUp}};
    // The classic preset already has the keys that planning expects, so neither W nor the wheel
    // may be translated.
    EXPECT_EQ(Deliver(keys), keys);
}

TEST_F(WindowHook, ATimedPressIsProlongedAcrossTheClocksWrap) {
    // The clock wraps 301 ms after the start, between the first due time and the prolonged one.
    const uint32_t start = UINT32_MAX - 300;
    PressGameKeyFor(kVkHome, 250, start);
    // The second press adds its 250 ms to the time that is left: due at 250, then at 500, and not
    // at 100 + 250. The key is already down, so no second press is posted.
    PressGameKeyFor(kVkHome, 250, start + 100);
    // The due time has wrapped to 199 while the present is still close to the maximum. A plain
    // comparison of the two would release the key here.
    ReleaseDueKeys(start + 100);
    ReleaseDueKeys(start + 499);
    EXPECT_EQ(Dispatch(), (Messages{{kWmKeyDown, kVkHome, 0x03470001}}));
    ReleaseDueKeys(start + 500);
    // A key that has been released is forgotten, so a later call posts nothing more.
    ReleaseDueKeys(start + 501);
    EXPECT_EQ(Dispatch(), (Messages{{kWmKeyUp, kVkHome, 0xC3470001}}));
}

TEST_F(WindowHook, TheGoCodeMenuKeepsEarlierReleasesUntilItCloses) {
    input.goCodeMenuOpen = true;
    // Nothing gets through while the menu is open, but releases of what was pressed before it
    // opened are kept. Shift was already down, as its repeat shows, so its release is kept. K was
    // pressed inside the menu and Space is the menu's own key, so theirs are dropped.
    EXPECT_THAT(Deliver({{kWmKeyDown, kVkShift, kKeyWasDown},
                         {kWmKeyUp, kVkShift, 7},
                         {kWmKeyDown, 'K'},
                         {kWmChar, 'k'},
                         {kWmKeyUp, 'K'},
                         {kWmKeyUp, ' '},
                         {kWmMouseMove},
                         {kWmLButtonDblClk},
                         {kWmXButtonUp, 0x20000}}),
                IsEmpty());
    input.goCodeMenuOpen = false;
    ReleaseHeldBackKeys();
    // They come out in their first order and with their own lParam, so the game does not go on
    // believing that the key is held.
    EXPECT_EQ(Dispatch(), (Messages{{kWmKeyUp, kVkShift, 7}, {kWmXButtonUp, 0x20000}}));
    EXPECT_THAT(folder.Log(), HasSubstr("controllers: 2 key/button release(s)"));

    // The next opening knows nothing of the last one's K.
    input.goCodeMenuOpen = true;
    // K was pressed before this opening as far as the window knows, so this time its release has
    // to be kept.
    Deliver({{kWmKeyUp, 'K'}});
    input.goCodeMenuOpen = false;
    ReleaseHeldBackKeys();
    EXPECT_EQ(Dispatch(), (Messages{{kWmKeyUp, 'K'}}));
}

TEST_F(WindowHook, TheProgramAndItsMenusComeBeforeTheGame) {
    input.programKeys = {'Q', kVkXButton2, kWheelUpKey};
    input.menuMessages = {kWmChar, kWmLButtonUp, kWmXButtonUp};
    // The program's keys are asked under any message that carries them: a system key, the second
    // extra button or the wheel. The menus claim the next three, and only the wheel down, which
    // nobody wants, reaches the game with its position intact.
    EXPECT_EQ(Deliver({{kWmSysKeyDown, 'Q'},
                       {kWmXButtonDown, 0x20000},
                       {kWmMouseWheel, kWheelUp},
                       {kWmChar, 'a'},
                       {kWmLButtonUp},
                       {kWmXButtonUp, 0x10000},
                       {kWmMouseWheel, kWheelDown, 9}}),
              (Messages{{kWmMouseWheel, kWheelDown, 9}}));
    // A notch is given as a press and a release at once, since the wheel sends nothing when it
    // stops.
    EXPECT_THAT(input.programStrokes,
                ElementsAre(std::pair('Q', true), std::pair(kVkXButton2, true), std::pair(kWheelUpKey, true),
                            std::pair(kWheelUpKey, false)));

    input.remapWaiting = true;
    // While a remap waits, even the wheel down is kept from the game, although it is no program
    // key.
    EXPECT_THAT(Deliver({{kWmMouseWheel, kWheelUp}, {kWmMouseWheel, kWheelDown}}), IsEmpty());
    // Each notch is assigned once, on its press and not again on its release.
    EXPECT_THAT(input.assignedKeys, ElementsAre(kWheelUpKey, kWheelDownKey));
}

}  // namespace
}  // namespace vantral
