/*
 * Tests how key presses become game actions, and how the key presets are recognised, saved and
 * restored. Keys enter by two routes: GameKey looks them up in keyMap, while ProgramKeyMessage
 * handles the program's own keys, such as the wheel and the go-code menu. TakeActions returns the
 * presses and releases that reached the game and empties that record, so each check covers what
 * happened since the previous one.
 */
#include <map>

#include "core/platform/ini.h"
#include "core/platform/settings.h"
#include "core/ui/keys/game_keys.h"
#include "core/ui/keys/key_presets.h"
#include "core/ui/keys/program_key_input.h"
#include "core/ui/pad/gocode_menu.h"
#include "core/win32/gamewindow/listeners.h"
#include "core/win32/sdl/virtual_keys.h"
#include "tests/core/ui/support/fake_game.h"

namespace vantral {
namespace {

class KeysTest : public FakeGameTest {
protected:
    // Presses and releases a key and returns whether the press was taken. The release must be
    // treated like the press, except that an open go-code menu takes it regardless. Actions that
    // last only for a tap are released at the end.
    bool Tap(int key) {
        const bool taken = ProgramKeyMessage(key, KeyEvent::kDown, 0);
        EXPECT_EQ(ProgramKeyMessage(key, KeyEvent::kUp, 0), taken || GoCodeMenuOpen());
        ReleaseTappedActions();
        return taken;
    }

    // The request has to be set before the map is built from it. The program's own keys are kept
    // separately and are set afterwards.
    void Choose(KeyPreset preset) {
        keyPresetRequest = preset;
        BuildKeyMap();
        SetProgramKeys(ProgramKeyDefaults(preset));
    }
};

TEST_F(KeysTest, TheGameStartsWithModern) {
    std::map<int, int> bound;
    // Gathering only the bound codes makes a failure list the differing keys instead of the whole
    // table.
    for (int code = 0; code < 256; ++code) {
        if (keyMap.actions[code] != Action::kNone) {
            bound[code] = ActionId(keyMap.actions[code]);
        }
    }
    const std::map<int, int> expected = {
        {'1', 18},  {'3', 20},  {154, 1},   {188, 16},  {0x57, 1},  {0x53, 2},  {0x41, 5},  {0x44, 6},
        {0x82, 10}, {0x81, 12}, {0x45, 17}, {0x52, 35}, {0xBD, 37}, {0x87, 30}, {0x46, 45}, {0x4D, 25},
        {0x83, 14}, {0x47, 46}, {0x4E, 36}, {0xB3, 26}, {0x48, 47}, {0xB5, 27}, {0xB6, 28}, {0x58, 29},
    };
    EXPECT_EQ(bound, expected);
    // Code 154 is bound to the same action, but the letter is the one reported.
    EXPECT_EQ(KeyForAction(Action::kMoveForward), 'W');
    EXPECT_EQ(KeyForAction(Action::kChat), std::nullopt);

    // An action that cannot be remapped does not make a preset custom.
    keyMap.actions['U'] = Action{11};
    EXPECT_EQ(CurrentKeyPreset(), KeyPreset::kModern);
    // The program's keys count towards the preset as well, although the game's table is untouched
    // here.
    SetProgramKey(ProgramAction::kGoCodeMenu, 'C');
    EXPECT_EQ(CurrentKeyPreset(), KeyPreset::kCustom);
}

TEST_F(KeysTest, CustomKeysAreKeptAndComeBack) {
    // Keys that still equal a preset are not saved as custom ones.
    SaveCustomKeys();
    EXPECT_FALSE(HasCustomKeys());
    keyMap.actions['U'] = Action::kChat;
    const KeyTable edited = keyMap.actions;
    SaveCustomKeys();
    EXPECT_EQ(ParseKeyTable(IniReadString(SettingsFile(), "Keyboard", "CustomKeys")), edited);
    EXPECT_THAT(ReadCustomExtraKeys(), testing::ElementsAre(32, 4097, 4098));

    Choose(KeyPreset::kClassic);
    EXPECT_EQ(CurrentKeyPreset(), KeyPreset::kClassic);
    Choose(KeyPreset::kCustom);
    EXPECT_EQ(keyMap.actions, edited);
    ClearCustomKeys();
    // With nothing saved, asking for custom keys falls back to a table without the edit.
    Choose(KeyPreset::kCustom);
    EXPECT_EQ(keyMap.actions['U'], Action::kNone);
}

class LoadedKeysTest : public FakeGameTest {
protected:
    LoadedKeysTest() : FakeGameTest(KeySource::kLoaded) {}
};

// The game's keys match Modern but the program's are empty, so no preset is recognised at first.
// The first key completes the set and already acts by it.
TEST_F(LoadedKeysTest, AnOlderModernIsBroughtUpToDateByTheFirstKey) {
    SetModernKeyPairs(keyMap.actions);
    SetProgramKeys({});
    EXPECT_EQ(CurrentKeyPreset(), std::nullopt);
    GameKey('M', true);
    EXPECT_EQ(TakeActions(), "+MapFullscreen");
    EXPECT_EQ(CurrentKeyPreset(), KeyPreset::kModern);
}

TEST_F(LoadedKeysTest, ThePlayersOwnAreLeftAlone) {
    SetModernKeyPairs(keyMap.actions);
    keyMap.actions['U'] = Action::kChat;
    const KeyTable loaded = keyMap.actions;
    // One key of the player's own is enough to keep the first key press from changing the table.
    GameKey('U', true);
    EXPECT_EQ(keyMap.actions, loaded);
    EXPECT_EQ(CurrentKeyPreset(), KeyPreset::kCustom);
}

TEST(KeyTable, ADamagedTextIsRefusedAndAForeignActionIsNone) {
    // A valid text has 512 hex digits, two for each of 256 keys. These are too short, too long,
    // and of the right length with a digit that is not hex.
    for (const std::string& text :
         {std::string(510, '0'), std::string(514, '0'), std::string(510, '0') + "0g"}) {
        EXPECT_EQ(ParseKeyTable(text), std::nullopt);
    }
    // The first two entries read as 255 and 52, which are not actions of the game and become
    // kNone.
    EXPECT_EQ(ParseKeyTable("ff34" + std::string(508, '0')), KeyTable{});
}

TEST_F(KeysTest, TheGameSeesOnePressAndOneReleaseOfAnAction) {
    GameKey(188, true);
    PressGameKey(Action::kFire, true);
    EXPECT_EQ(input.keyCode, 188);
    // The action is still held by PressGameKey, so letting go of the key sends nothing yet.
    GameKey(188, false);
    EXPECT_EQ(TakeActions(), "+Fire");
    PressGameKey(Action::kFire, false);
    // A release with nothing held any more is still passed on, hence the second "-Fire".
    GameKey(188, false);
    EXPECT_EQ(TakeActions(), "-Fire -Fire");
}

TEST_F(KeysTest, WhatIsNotOneOfTheGamesActionsPressesNothing) {
    // The values lie below and above the range of actions, some beyond what a byte can hold.
    for (const int id : {-1, 52, 200, 70000}) {
        keyMap.actions['U'] = Action{id};
        GameKey('U', true);
        GameKey('U', false);
        PressGameKey(Action{id}, true);
    }
    GameKey(0xF0, true);
    EXPECT_EQ(TakeActions(), "");
}

TEST_F(KeysTest, TheWheelCyclesFromTheLastWeaponAndZoomsTheMap) {
    // With no weapon drawn yet, the wheel starts from a default position. After '1' it continues
    // from the primary weapon, and while the map is shown it zooms instead.
    Tap(kWheelDownKey);
    EXPECT_EQ(TakeActions(), "+InventoryItem2 -InventoryItem2");
    GameKey('1', true);
    Tap(kWheelUpKey);
    EXPECT_EQ(TakeActions(), "+PrimaryWeapon +SecondaryWeapon -SecondaryWeapon");
    GameKey('M', true);
    Tap(kWheelUpKey);
    EXPECT_EQ(TakeActions(), "+MapFullscreen +MapZoomIn -MapZoomIn");
    ResetMissionKeys();
    EXPECT_FALSE(GameMapShown());

    screen.uiClass = profile.planningScreenClass;
    // On the planning screen neither the wheel nor the space bar is taken.
    EXPECT_FALSE(Tap(kWheelUpKey) || Tap(kVkSpace));
}

TEST_F(KeysTest, TheGoCodeMenuTakesEveryKeyWhileItsOwnIsHeld) {
    // Gives the menu a second key for moving forward, to show that it goes by the action and not
    // just by fixed keys.
    keyMap.actions['I'] = Action::kMoveForward;
    ProgramKeyMessage(kVkSpace, KeyEvent::kDown, 0);
    for (const int key :
         std::initializer_list<int>{kVkDown, 'I', kVkUp, 'W', 'S', 'R', kVkLButton, kWheelUpKey}) {
        EXPECT_TRUE(Tap(key));
    }
    // Letting go of the space bar closes the menu and sends the chosen code. Its release follows
    // later, with the next tap.
    ProgramKeyMessage(kVkSpace, KeyEvent::kUp, 0);
    EXPECT_EQ(TakeActions(), "+GoCodeDelta");

    ProgramKeyMessage(kVkSpace, KeyEvent::kDown, 0);
    Tap(kVkDown);
    ProgramKeyMessage(kVkEscape, KeyEvent::kDown, 0);
    // Escape cancels while the space bar is still down, and its repeats must not open the menu
    // again.
    ProgramKeyMessage(kVkSpace, KeyEvent::kRepeat, 0);
    EXPECT_FALSE(GoCodeMenuOpen());
    ProgramKeyMessage(kVkSpace, KeyEvent::kUp, 0);
    // This release belongs to the code sent earlier and was triggered by the tap above. The
    // cancelled menu adds no press.
    EXPECT_EQ(TakeActions(), "-GoCodeDelta");
}

}  // namespace
}  // namespace vantral
