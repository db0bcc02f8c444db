/*
 * Tests the overlay on the game's key mapping screen, with a RemapObject standing for that screen.
 * FollowRemapScreen looks at the top screen and keeps the overlay in step with it, so it has to
 * run after the object changes and before the overlay is used. Clicks and keys then go to the
 * overlay as messages and pad buttons as successive pad states, while the game's own buttons go
 * through its hooked handler. Results are read from the cells' text and from the bindings and keys
 * now in force.
 */
#include <sys/mman.h>

#include <new>

#include "core/platform/memory_map.h"
#include "core/ui/keys/key_presets.h"
#include "core/ui/pad/binding_store.h"
#include "core/ui/pad/pad_settings.h"
#include "core/ui/screens/remap_drawing.h"
#include "core/ui/screens/remap_screen.h"
#include "core/win32/gamewindow/listeners.h"
#include "core/win32/sdl/messages.h"
#include "core/win32/sdl/virtual_keys.h"
#include "tests/core/ui/support/fake_game.h"

namespace vantral {
namespace {

using enum PadButton;

constexpr int kAccept = 7;
constexpr int kCancel = 8;
constexpr int kDefault = 9;
// mprotect works on whole pages, so the object gets one to itself.
constexpr size_t kPageSize = 4096;

// Laid out like the game's own object. The size of unknown keeps page and waitingRow where the
// overlay looks for them.
struct RemapObject {
    GameUiObject object;
    uint8_t unknown[36];
    int32_t page;
    int32_t waitingRow;
};

class RemapTest : public FakeGameTest {
protected:
    // The class and the top screen must be set before ShowPage, which makes the overlay look for
    // the screen.
    RemapTest() {
        remap->object.uiClass = profile.remapScreenClass;
        input.topScreen = &remap->object;
        ShowPage(1);
    }

    void ShowPage(int page) {
        remap->page = page;
        FollowRemapScreen(0);
    }

    void PressButton(int id) {
        // Calls the address that the hook was installed on, so the hook sees the press before the
        // fake handler does.
        PointerAt<void GAME_METHOD(RemapObject*, int, int, int)>(profile.remapControlsFn)(remap, 7, id, 0);
    }

    static bool Send(uint32_t message, uint32_t wParam) {
        return CurrentRemapOverlay()->Message(message, wParam, {});
    }
    static bool Click(double x, double y) {
        return CurrentRemapOverlay()->Message(kWmLButtonDown, 0, {x, y});
    }
    static bool ClickRow(int row) { return Click(200, 90 + 23 * row); }
    static void ShowGamepadPage() { Click(400, 440); }

    static void ChoosePreset(int index) {
        Click(400, 400);
        // The list exists only after the first click, so its place is read between the two.
        Click(400, CurrentRemapOverlay()->View().presetList->Bounds().top + 8 + 14 * index);
    }

    static std::string Cell(int row) {
        const RemapView view = CurrentRemapOverlay()->View();
        // A row without text of its own is one the overlay leaves to the game.
        return RemapCellText(view, RemapRows(view.page).at(row)).value_or("the game's");
    }

    // Plays three frames: pressed, still held, released. The last two share one time, so the hold
    // lasts exactly millis whether the overlay measures it while the button is held or on release.
    static void HoldButton(PadButton button, uint32_t millis) {
        PadState down;
        down.Set(button, true);
        RemapAssignPadButton({down, {}}, 100);
        RemapAssignPadButton({down, down}, 100 + millis);
        RemapAssignPadButton({{}, down}, 100 + millis);
    }

    // On a page of its own, so that a test can take it away.
    RemapObject* remap =
        new (mmap(nullptr, kPageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0))
            RemapObject{};
};

TEST_F(RemapTest, VantralsRowsTakeKeysButtonsAndTheWheel) {
    EXPECT_FALSE(ClickRow(0));
    EXPECT_EQ(Cell(0), "the game's");
    EXPECT_FALSE(Send(kWmKeyDown, 'Q'));
    const struct {
        uint32_t message;
        uint32_t wParam;
        const char* cell;
    } cases[] = {
        {kWmKeyDown, kVkHome, "HOME"},       {kWmKeyDown, kVkEscape, "HOME"},
        {kWmMButtonDown, 0, "MIDDLE MOUSE"}, {kWmXButtonDown, PackWords(0, kXButton2), "MOUSE 5"},
        {kWmKeyDown, kVkDelete, "--------"},
    };
    // Each case starts from the key that the last one left in row 8, which is how Escape proves
    // that it changes nothing. Delete empties the row.
    for (const auto& [message, wParam, cell] : cases) {
        remap->waitingRow = 3;
        EXPECT_TRUE(ClickRow(8) && RemapWaitingForKey());
        // The game must stop waiting for its own row 3, or the next key would go to both.
        EXPECT_EQ(remap->waitingRow, -1);
        EXPECT_TRUE(Send(message, wParam));
        EXPECT_EQ(Cell(8), cell);
    }
    ClickRow(8);
    EXPECT_TRUE(RemapAssignProgramKey(kWheelDownKey));
    EXPECT_EQ(ProgramKey(ProgramAction::kNextWeapon), kWheelDownKey);
}

TEST_F(RemapTest, AButtonSwapsActionsAndAfterThreeSecondsBecomesALongPress) {
    ShowGamepadPage();
    ClickRow(2);
    // One millisecond short of a long press. Row 2 takes B, and X ends up with night vision.
    HoldButton(kB, 2999);
    EXPECT_EQ(Cell(2), "B");
    EXPECT_EQ(CurrentPadBindings().mission[kX], Action::kNightVision);

    ClickRow(1);
    // At 3000 ms it is a long press, which can share its button with the short one: row 0 keeps
    // plain A.
    HoldButton(kA, 3000);
    EXPECT_EQ(Cell(1), "A (L)");
    EXPECT_EQ(Cell(0), "A");

    ClickRow(4);
    // Start is not assigned: it ends the selection, and row 4 shows no button.
    HoldButton(kStart, 10);
    EXPECT_FALSE(CurrentRemapOverlay()->RowSelected());
    EXPECT_EQ(Cell(4), "--------");

    ShowPage(kPlanningPage);
    // The click is taken, although this row cannot be selected.
    EXPECT_TRUE(ClickRow(3));
    EXPECT_FALSE(CurrentRemapOverlay()->RowSelected());
    ClickRow(4);
    HoldButton(kY, 5000);
    // The planning page has no long presses, so five seconds on Y still give plain Y. The other
    // cell reads RB.
    EXPECT_EQ(Cell(4) + Cell(6), "YRB");
}

TEST_F(RemapTest, CancelRestoresWhatAcceptKeptAndDefaultClearsBothPresets) {
    ClickRow(9);
    Send(kWmKeyDown, 'Q');
    ShowGamepadPage();
    ClickRow(0);
    HoldButton(kY, 10);
    PressButton(kAccept);
    const PadBindings accepted = CurrentPadBindings();

    ChoosePreset(0);
    EXPECT_EQ(CurrentPadBindings(), StandardBindings());
    SetProgramKey(ProgramAction::kPreviousWeapon, 'Z');
    PressButton(kCancel);
    // Loads the settings again, to show that Cancel has restored the stored ones and not just
    // those in memory.
    LoadControllerSettings();
    EXPECT_EQ(CurrentPadBindings(), accepted);
    EXPECT_EQ(ProgramKey(ProgramAction::kPreviousWeapon), 'Q');
    EXPECT_TRUE(HasCustomKeys() && HasCustomPreset());

    PressButton(kDefault);
    EXPECT_FALSE(HasCustomKeys() || HasCustomPreset());
    EXPECT_THAT(folder.Log(), testing::HasSubstr("DEFAULT done: keyboard preset 1, controller STANDARD"));
}

TEST_F(RemapTest, AnOlderModernIsBroughtUpToDate) {
    ChoosePreset(0);
    ASSERT_EQ(CurrentKeyPreset(), KeyPreset::kClassic);
    // Writes the keys straight into the map, past the preset list, so that FollowRemapScreen has
    // to recognise them by itself.
    SetModernKeyPairs(keyMap.actions);
    FollowRemapScreen(0);
    EXPECT_EQ(CurrentKeyPreset(), KeyPreset::kModern);
}

TEST_F(RemapTest, AScreenThatHasVanishedIsRememberedButNotTouched) {
    ClickRow(8);
    input.topScreen = &screen;
    // From here on, reading or writing the object crashes the test. MemoryMapChanged tells the
    // program that what it knows of the memory is out of date.
    mprotect(remap, kPageSize, PROT_NONE);
    MemoryMapChanged();

    // The screen is first missed at 1000 and given up 400 ms later, so at 1399 the overlay still
    // takes clicks. They must not reach the game's handler or change the keys.
    FollowRemapScreen(1000);
    FollowRemapScreen(1399);
    ASSERT_TRUE(RemapWaitingForKey());
    ClickRow(9);
    ChoosePreset(0);
    ShowGamepadPage();
    EXPECT_EQ(remapHandlerCalls, 0);
    EXPECT_EQ(CurrentKeyPreset(), KeyPreset::kModern);

    FollowRemapScreen(1400);
    EXPECT_FALSE(RemapControlsOpen());
}

}  // namespace
}  // namespace vantral
