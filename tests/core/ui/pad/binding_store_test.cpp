/*
 * Checks how controller bindings and settings travel between memory and the [Gamepad] section of
 * the ini file. Load writes a complete file, has it read, and hands back the bindings that result;
 * Stored then shows what the reading wrote back. Besides the current bindings there is a custom
 * preset, which keeps the player's own edits while another preset is in use.
 */
#include "core/ui/pad/binding_store.h"

#include <gmock/gmock.h>

#include "core/platform/ini.h"
#include "core/platform/process.h"
#include "core/platform/settings.h"
#include "core/ui/pad/pad_settings.h"
#include "tests/support/game_folder.h"

namespace vantral {
namespace {

using enum PadButton;
using testing::HasSubstr;

// The line for A is missing on purpose: each test puts its own in front, which decides whether the
// whole set matches the old defaults.
constexpr const char* kOldDefaults =
    "B=Crouch\nX=ChangeMagazine\nY=RateOfFire\nLB=NextTeam\nRB=GoCodeAlpha\nLT=SniperMode\nRT=Fire\n"
    "Back=MapFullscreen\nLSPress=Run\nRSPress=NightVision\nDPadUp=PrimaryWeapon\nDPadDown=SecondaryWeapon\n"
    "DPadLeft=InventoryItem1\nDPadRight=InventoryItem2\nLSUp=MoveForward\nLSDown=MoveBackward\n"
    "LSLeft=SidestepLeft\nLSRight=SidestepRight\n";

class BindingStoreTest : public GameFolderTest {
protected:
    const PadBindings& Load(const std::string& gamepadSection) {
        Spill(folder / "Vantral.ini", "[Gamepad]\n" + gamepadSection);
        LoadControllerSettings();
        return CurrentPadBindings();
    }

    // The fallback word tells a key that isn't there from one whose action is None.
    static std::string Stored(const char* key) {
        return IniReadString(SettingsFile(), "Gamepad", key, "missing");
    }
};

TEST_F(BindingStoreTest, ANewFileGetsTheDefaults) {
    EXPECT_EQ(Load(""), StandardBindings());
    EXPECT_THAT(Slurp(folder / "Vantral.ini"),
                HasSubstr("Layout=2\r\nEnabled=1\r\nLookSpeed=0.315\r\nInvertLook=0\r\nMovement=Analogue\r\n"
                          "Smoothing=1\r\nRumble=1\r\n"));
    EXPECT_EQ(Stored("DPadUpLong"), "ROESpeed");
    // A long press without an action gets no line in a new file.
    EXPECT_EQ(Stored("ALong"), "missing");
}

TEST_F(BindingStoreTest, OnlyUntouchedOldDefaultsAreReplaced) {
    // One changed button is enough to keep the whole set, so B is still Crouch. The file is marked
    // with Layout=2 all the same.
    EXPECT_EQ(Load(std::string("A=Chat\n") + kOldDefaults).mission[kB], Action::kCrouch);
    EXPECT_EQ(Stored("Layout"), "2");
    // These are exactly the old defaults, but Layout=2 says they were chosen under the new layout,
    // so they stay. Without that line, the next case replaces them.
    EXPECT_EQ(Load(std::string("Layout=2\nA=Manipulate\n") + kOldDefaults).mission[kB], Action::kCrouch);
    EXPECT_EQ(Load(std::string("A=Manipulate\n") + kOldDefaults), StandardBindings());
    EXPECT_THAT(folder.Log(), HasSubstr("the controls were the old defaults"));
}

TEST_F(BindingStoreTest, HandEditedValuesAreCheckedAndNumbersSurvive) {
    const PadBindings& bindings = Load(
        "Layout=2\nA=17\nB=100\nX=48\nY=gocodemenu\nPlanX=Fire\nLookSpeed=0.05\nMovement=Run\nSmoothing=7\n"
        "[Debug]\nPadInput=pad.txt\n");
    // Read in order: 17 becomes the name Manipulate, 100 is out of range and becomes None, 48
    // stays a number, Y gets its proper capitals, and the absent RT is filled in with Fire.
    EXPECT_EQ(Stored("A") + Stored("B") + Stored("X") + Stored("Y") + Stored("RT"),
              "ManipulateNone48GoCodeMenuFire");
    EXPECT_EQ(Stored("DPadUpLong"), "missing");
    // Fire isn't accepted for a button of the plan, although it is a valid action in a mission.
    EXPECT_EQ(bindings.plan[kX], Action::kNone);
    // A look speed that is too low goes back to the default, whereas a smoothing of 7 is cut to
    // the highest level, 2.
    EXPECT_EQ(CurrentPadSettings().lookSpeed, 0.315F);
    EXPECT_EQ(CurrentPadSettings().movement, PadMovement::kAlwaysRun);
    EXPECT_EQ(CurrentPadSettings().smoothing, 2);
    EXPECT_EQ(CurrentPadSettings().scriptPath, GameFolder() + "pad.txt");
}

TEST_F(BindingStoreTest, EditedBindingsOutliveAChangeOfPreset) {
    PadBindings edited = Load("");
    EXPECT_EQ(LoadCustomPreset(), std::nullopt);
    // Dropping the long presses matters: they have to come back empty, not refilled from the
    // standard set with its ROESpeed on D-pad up.
    edited.longPress = {};
    edited.longPress[kB] = Action::kChat;
    edited.plan[kX] = Action::kNone;
    SetPadBindings(edited);
    // Choosing the standard set changes the current bindings only; the custom preset in the file
    // must survive it.
    SetPadBindings(StandardBindings());
    LoadControllerSettings();
    EXPECT_EQ(CurrentPadBindings(), StandardBindings());
    EXPECT_EQ(LoadCustomPreset(), edited);
}

TEST_F(BindingStoreTest, AFileThatCannotBeWrittenIsReported) {
    PadBindings edited = Load("[GamepadCustom]\nA=Fire\n");
    // A directory under the name of the temporary file makes the write fail. It is created after
    // Load, which still has to write the ini file.
    fs::create_directory(folder / "Vantral.ini.vantral-new");
    edited.mission[kA] = Action::kChat;
    SetPadBindings(edited);
    ClearCustomPreset();
    EXPECT_EQ(CurrentPadBindings(), edited);
    EXPECT_THAT(folder.Log(), HasSubstr("(error 5): is it read-only?"));
    EXPECT_THAT(folder.Log(), HasSubstr("cleared (but Vantral.ini could not be changed)"));
    // These bindings equal the current ones, so they don't count as an edit and the cleared preset
    // isn't created anew.
    SetMissionBindings(edited.mission, edited.longPress);
    EXPECT_FALSE(HasCustomPreset());
}

}  // namespace
}  // namespace vantral
