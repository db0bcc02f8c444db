/*
 * Rewrites the first line of known training texts so that it names the keys or buttons the player
 * really has. RewriteTrainingText finds the entry by folder, file name and exact first line, and
 * NewFirstLine fills the entry's pattern with names from HintControlName. Those names depend on
 * whether a controller is in use and on what is bound. A text without an entry, or whose line
 * would come out the same, gives nothing, and the caller can keep the content it has.
 */
#include "core/ui/pad/hints.h"

#include <array>

#include "common/text.h"
#include "core/platform/log.h"
#include "core/ui/keys/key_table.h"

namespace vantral {
namespace {

constexpr std::string_view kTextFolder = R"(\text\mission\english\)";

// The words serve when nothing is mapped to the action, as in "the Fire key (not mapped)".
struct Control {
    Action action = Action::kNone;
    std::string_view words;
};

constexpr Control kManipulate{Action::kManipulate, "Manipulate"};
constexpr Control kFire{Action::kFire, "Fire"};

// One known text. The first line has to match to the letter, so a file with other wording is left
// alone.
struct TrainingText {
    std::string_view file;
    std::string_view firstLine;
    // Each "{}" stands for the next control's name, and "{^}" for the same with a capital.
    std::string_view pattern;
    // In the order of the pattern's placeholders. An entry with one control leaves the second
    // empty, and NewFirstLine stops before using it because no brace is left.
    std::array<Control, 2> controls;
};

// clang-format off
constexpr TrainingText trainingTexts[] = {
    {"demopick.txt", "Hold down keypad 0 to pick the lock.",
     "Hold down {} to pick the lock.", {kManipulate}},
    {"rangelong.txt", "At long range use CTRL to switch to sniper mode.",
     "At long range use {} to switch to sniper mode.", {Control{Action::kSniperMode, "Sniper Mode"}}},
    {"demoflash.txt", "Flashbangs. Hold the mouse button longer for farther throws.",
     "Flashbangs. Hold {} longer for farther throws.", {kFire}},
    {"rangeshort.txt", "Hit 2 to select your secondary weapon.",
     "Hit {} to select your secondary weapon.", {Control{Action::kSecondaryWeapon, "Secondary Weapon"}}},
    {"demobreach.txt", "Hold mouse to place breaching charge, then click to detonate.",
     "Hold {} to place breaching charge, then press it again to detonate.", {kFire}},
    {"rangebasics.txt", "Left mouse button fires.  Delete reloads.",
     "{^} fires.  {^} reloads.", {kFire, Control{Action::kChangeMagazine, "Change Magazine"}}},
    {"rangemedium.txt", "Hit 1 to select your primary weapon.",
     "Hit {} to select your primary weapon.", {Control{Action::kPrimaryWeapon, "Primary Weapon"}}},
    {"obstacleintro.txt", "Hold down the right mouse button to run.",
     "Hold down {} to run.", {Control{Action::kRun, "Run"}}},
    {"obstaclewater.txt", "F1 switches to 3rd person for easy navigation.",
     "{^} switches to 3rd person for easy navigation.", {Control{Action::kCameraView, "Camera View"}}},
    {"obstacleclambering.txt", "Hit keypad 0 to clamber up on obstacles.",
     "Hit {} to clamber up on obstacles.", {kManipulate}},
    {"obstacleclimbingup.txt", "Start climbing with keypad 0.  Use up arrow to move.",
     "Start climbing with {}.  Use {} to move.", {kManipulate, Control{Action::kMoveForward, "Move Forward"}}},
    {"obstacleclimbingdown.txt", "Start climbing with keypad 0.  Use down arrow to move.",
     "Start climbing with {}.  Use {} to move.", {kManipulate, Control{Action::kMoveBackward, "Move Backward"}}},
};
// clang-format on

std::optional<std::string> HintButtonsForAction(const PadBindings& bindings, Action action) {
    // A button that gives the action in missions is preferred to one that has to be held, which is
    // marked: "L3 (held)".
    const std::optional<ButtonPress> press = PressFor(bindings, action);
    if (!press) {
        return std::nullopt;
    }
    return HintButtonName(press->button) + (press->isLong ? " (held)" : "");
}

std::string CapitaliseFirst(std::string text) {
    // The text must not be empty, since front() needs a character.
    text.front() = ToUpper(text.front());
    return text;
}

std::string NewFirstLine(const TrainingText& text, const HintControls& controls) {
    // With a controller in use and no button for running, the stick decides the pace, so the hint
    // describes the stick and does not call Run unmapped.
    const bool stickSetsPace = controls.padInUse && !PressFor(controls.bindings, Action::kRun);
    if (text.controls.front().action == Action::kRun && stickSetsPace) {
        return controls.movement == PadMovement::kAnalogue ? "Push the left stick all the way to run."
                                                           : "Push the left stick to run.";
    }
    std::string line;
    // Holds the part of the pattern not yet copied. With Fire on A and Change Magazine on Back,
    // "{^} fires.  {^} reloads." gives "The A button", then " fires.  " and "Back", and the
    // remaining " reloads." is added after the loop.
    std::string_view rest = text.pattern;
    for (const Control& control : text.controls) {
        const size_t open = rest.find('{');
        if (open == std::string_view::npos) {
            break;
        }
        const std::string name = HintControlName(controls, control.action, control.words);
        line += rest.substr(0, open);
        line += rest[open + 1] == '^' ? CapitaliseFirst(name) : name;
        // Drops everything up to the closing brace, so the next search finds the next placeholder.
        // Names go into the line and are not searched themselves.
        rest.remove_prefix(rest.find('}') + 1);
    }
    return line += rest;
}

const TrainingText* FindTrainingText(std::string_view path, std::string_view firstLine) {
    // Either kind of slash is accepted, because the folder to compare with is written with
    // backslashes.
    const std::string windowsPath = ReplaceAll(path, "/", "\\");
    if (!EndsWithNoCase(FolderOf(windowsPath), kTextFolder)) {
        return nullptr;
    }
    for (const TrainingText& text : trainingTexts) {
        // File names are compared without regard to case, but the first line exactly.
        if (EqualsNoCase(FileNameOf(windowsPath), text.file) && firstLine == text.firstLine) {
            return &text;
        }
    }
    return nullptr;
}

}  // namespace

std::string HintButtonName(PadButton button) {
    using enum PadButton;
    const std::string label(PadButtonLabel(button));
    switch (button) {
    case kA:
    case kB:
    case kX:
    // Names that start with "the" are in lower case to fit inside a sentence; "{^}" raises the
    // letter where one begins.
    case kY: return "the " + label + " button";
    case kBack: return "Back";
    case kLeftStickPress: return "L3";
    case kRightStickPress: return "R3";
    case kDPadUp:
    case kDPadDown:
    case kDPadLeft:
    // Lowers the whole label before raising its first letter.
    case kDPadRight: return CapitaliseFirst(ToLower(label));
    case kLeftStickUp:
    case kLeftStickDown:
    case kLeftStickLeft:
    // The four directions share one name, so a climbing hint with Move Forward on the stick reads
    // "Use the left stick to move."
    case kLeftStickRight: return "the left stick";
    default: return std::string(PadButtonLabel(button));
    }
}

std::string HintControlName(const HintControls& controls, Action action, std::string_view words) {
    // Key names come from the caller's lookup, so the hint follows the player's own mapping and
    // not the keys that the text was written for.
    if (!controls.padInUse) {
        const std::optional<int> key = controls.keyForAction(action);
        return key ? GameKeyName(*key) : "the " + std::string(words) + " key (not mapped)";
    }
    if (const std::optional<std::string> buttons = HintButtonsForAction(controls.bindings, action)) {
        return *buttons;
    }
    // Tried after the action's own button. Cycling can also reach the primary and secondary
    // weapons, so its button is a better hint for these two than "not mapped".
    const std::optional<std::string> cycle = HintButtonsForAction(controls.bindings, Action::kWeaponCycle);
    if (cycle && (action == Action::kPrimaryWeapon || action == Action::kSecondaryWeapon)) {
        return *cycle + " (next weapon)";
    }
    return "the " + std::string(words) + " button (not mapped)";
}

std::optional<std::string> RewriteTrainingText(std::string_view path, std::string_view content,
                                               const HintControls& controls) {
    // Without a line break the search gives npos, and the whole content is the first line.
    const std::string_view firstLine = content.substr(0, content.find_first_of("\r\n"));
    const TrainingText* text = FindTrainingText(path, firstLine);
    if (text == nullptr) {
        return std::nullopt;
    }
    const std::string line = NewFirstLine(*text, controls);
    if (line == firstLine) {
        return std::nullopt;
    }
    LogPrintf("training: %s: \"%s\"", std::string(text->file).c_str(), line.c_str());
    // The rest begins with the original line break, so the line ending and the later lines stay as
    // they were.
    return line + std::string(content.substr(firstLine.size()));
}

}  // namespace vantral
