/*
 * Checks how the training texts are rewritten to name the controls the player really uses.
 * RewriteTrainingText picks its hint by file path and wording and gives nothing when either
 * doesn't fit, which Rewritten turns into the word "unchanged". The names come from the pad's
 * bindings when the pad is in use, and otherwise from a function that gives the key for an action.
 */
#include "core/ui/pad/hints.h"

#include <gtest/gtest.h>

namespace vantral {
namespace {

constexpr const char* kPick = "Hold down keypad 0 to pick the lock.";
constexpr const char* kBasics = "Left mouse button fires.  Delete reloads.";
constexpr const char* kRun = "Hold down the right mouse button to run.";

// The path mixes both kinds of slash, a double slash and odd capitals, so these tests also show
// that such differences don't matter.
std::string Rewritten(const HintControls& controls, const std::string& file, std::string_view content) {
    return RewriteTrainingText("Z:\\r6/DATA/Text/mission\\English/" + file, content, controls)
        .value_or("unchanged");
}

// Gives the same key for whatever action is asked, and no value stands for an action without a
// key.
HintControls Keyboard(std::optional<int> key) {
    return {.keyForAction = [key](Action) { return key; }};
}

TEST(Hints, NameTheControllersButtons) {
    HintControls pad{.padInUse = true, .bindings = StandardBindings()};
    // Only the hint itself is replaced; the line ends and the text after it are kept.
    EXPECT_EQ(Rewritten(pad, "DemoPick.txt", std::string(kPick) + "\r\nMore\r\n"),
              "Hold down the A button to pick the lock.\r\nMore\r\n");
    EXPECT_EQ(Rewritten(pad, "rangebasics.txt", kBasics), "RT fires.  The X button reloads.");
    EXPECT_EQ(Rewritten(pad, "rangeshort.txt", "Hit 2 to select your secondary weapon."),
              "Hit LB (next weapon) to select your secondary weapon.");
    EXPECT_EQ(
        Rewritten(pad, "obstacleclimbingup.txt", "Start climbing with keypad 0.  Use up arrow to move."),
        "Start climbing with the A button.  Use the left stick to move.");
    EXPECT_EQ(Rewritten(pad, "obstacleintro.txt", kRun), "Push the left stick all the way to run.");
    // This action sits on a long press, hence the "(held)" after the button.
    EXPECT_EQ(HintControlName(pad, Action::kRoeSpeed, ""), "D-pad up (held)");
    EXPECT_EQ(HintControlName(pad, Action::kChat, "Chat"), "the Chat button (not mapped)");

    pad.movement = PadMovement::kAlwaysRun;
    EXPECT_EQ(Rewritten(pad, "obstacleintro.txt", kRun), "Push the left stick to run.");
    // A button bound to Run takes precedence over the stick, even though the stick alone would
    // make the player run.
    pad.bindings.mission[PadButton::kLeftStickPress] = Action::kRun;
    EXPECT_EQ(Rewritten(pad, "obstacleintro.txt", kRun), "Hold down L3 to run.");
}

TEST(Hints, NameKeysByTheGamesCodes) {
    // Letters and digits stand for themselves, special keys have names, and a code without a name
    // is shown by its number.
    const std::pair<std::optional<int>, const char*> names[] = {
        {'7', "7"},         {128, "Esc"},   {148, "Space"},   {159, "Keypad 0"},
        {176, "Caps Lock"}, {187, "Quote"}, {191, "key 191"}, {std::nullopt, "the Fire key (not mapped)"},
    };
    for (const auto& [key, name] : names) {
        EXPECT_EQ(HintControlName(Keyboard(key), Action::kFire, "Fire"), name);
    }
}

TEST(Hints, LeaveOtherTextsAlone) {
    EXPECT_EQ(Rewritten(Keyboard(189), "obstacleintro.txt", kRun), "unchanged");
    // E isn't the key this text names, so it would be replaced if all fitted. Here a trailing
    // space is enough to prevent that; below it is the wrong file, and then the folder of another
    // language.
    EXPECT_EQ(Rewritten(Keyboard('E'), "demopick.txt", std::string(kPick) + " "), "unchanged");
    EXPECT_EQ(Rewritten(Keyboard('E'), "rangelong.txt", kPick), "unchanged");
    EXPECT_EQ(Rewritten(Keyboard('E'), "../french/demopick.txt", kPick), "unchanged");
}

}  // namespace
}  // namespace vantral
