/*
 * Looks for a text box of the game, opens the on-screen keyboard for it and then clicks the box.
 * UpdateTextBoxes drives it all: it either advances a running click or scans, at intervals or at
 * once after a press. A box found goes to FollowBox, which decides about the keyboard; a box that
 * stays missing goes to MissBox, which puts the keyboard away. The other entry points only leave
 * notes in the shared state, which later updates read.
 */
#include "core/ui/screens/text_boxes.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "common/text.h"
#include "core/game/current_game.h"
#include "core/platform/log.h"
#include "core/ui/menu/geometry.h"
#include "core/ui/screens/game_ui.h"
#include "core/win32/gamewindow/game_coordinates.h"
#include "core/win32/gamewindow/game_cursor.h"
#include "core/win32/gamewindow/synthetic_input.h"

namespace vantral {
namespace {

constexpr uint32_t kScanMillis = 100;
constexpr uint32_t kGoneMillis = 500;
constexpr uint32_t kLoadDialogMillis = 2000;
constexpr uint32_t kMoveAfterMillis = 250;
constexpr uint32_t kPressAfterMillis = 150;
constexpr uint32_t kReleaseAfterMillis = 100;

constexpr int kMaxDialogLines = 20;
constexpr int kMaxBoxLines = 30;

constexpr Rect kPlanningLoadButton{527, 425, 620, 439};
constexpr std::string_view loadLabels[] = {"LOAD", "CHARGER", "LADEN", "CARICA", "CARGAR"};

// A click at the end of a box, spread over several of the game's frames.
class BoxClick {
public:
    void Start(const Rect& box, uint32_t now) {
        // Four units in from the right edge, and at most eight down, which keeps to the top of a
        // tall box. With top 100, a height of 12 gives y 106 and a height of 60 gives y 108.
        target_ = ToPointF({box.right - 4, box.top + std::min(box.Height() / 2, 8)});
        Enter(Step::kMove, now);
    }

    bool Running() const { return step_ != Step::kDone; }

    // Takes at most one step per call, and each wait counts from the step before. The release
    // therefore comes at least 250 + 150 + 100 = 500 ms after Start.
    void Advance(uint32_t now) {
        const uint32_t waited = now - stepTime_;
        if (step_ == Step::kMove && waited >= kMoveAfterMillis) {
            MovePointerToGame(target_);
            Enter(Step::kPress, now);
        } else if (step_ == Step::kPress && waited >= kPressAfterMillis) {
            PostGameMouseButton(true);
            Enter(Step::kRelease, now);
        } else if (step_ == Step::kRelease && waited >= kReleaseAfterMillis) {
            PostGameMouseButton(false);
            Enter(Step::kDone, now);
            LogPrintf("text box: clicked at its end, for the game to type into it");
        }
    }

private:
    enum class Step { kDone, kMove, kPress, kRelease };

    void Enter(Step step, uint32_t now) {
        step_ = step;
        stepTime_ = now;
    }

    Step step_ = Step::kDone;
    uint32_t stepTime_ = 0;
    PointF target_;
};

bool keyboardShown = false;
bool clicked = false;
const GameUiObject* currentBox = nullptr;  // Only compared: the game may have freed it.
BoxClick boxClick;
uint32_t lastScan = 0;
std::optional<uint32_t> goneSince;
std::optional<uint32_t> loadPlanClickTime;

const GameUiObject* FindTextBox() {
    // During a mission no box is reported, so one that was being followed is treated as gone.
    return GameMissionScreenShown() ? nullptr : FindUiObject(currentGameProfile->textBoxClass);
}

// LOAD PLAN has a box too, but the player picks from its list, which the keyboard would cover.
bool IsLoadPlanDialog(uint32_t now) {
    // The noted click is used up here even if it is too old, so it can vouch for one new box only.
    // A click 1999 ms ago counts, one 2000 ms ago does not, and then the button labels decide.
    const std::optional<uint32_t> loadClick = std::exchange(loadPlanClickTime, std::nullopt);
    if (loadClick && now - *loadClick < kLoadDialogMillis) {
        return true;
    }
    std::string labels;
    bool hasLoadButton = false;
    for (const UiObjectRect& button : ListUiObjects(currentGameProfile->buttonClass)) {
        const std::string label = ButtonLabel(*button.object);
        labels += labels.empty() || label.empty() ? label : ", " + label;
        // The whole label has to match, in any case: "Load" does, "LOAD PLAN" does not.
        hasLoadButton |= std::ranges::find(loadLabels, ToUpper(label)) != std::end(loadLabels);
    }
    static LogLimit limit(kMaxDialogLines);
    if (limit.Take()) {
        LogPrintf("text box: in a dialog with the buttons %s", labels.empty() ? "(none)" : labels.c_str());
    }
    return hasLoadButton;
}

void OpenKeyboard(const Rect& box, bool wasClicked, uint32_t now) {
    keyboardShown = ShowTextBoxKeyboard(ToPointF({box.left, box.top}), ToPointF({box.right, box.bottom}));
    const bool playerClickedBox = wasClicked && RectContains(box, SyncVirtualCursor());
    // A player who pressed inside the box has already given it the click, so a second one is sent
    // only when the box appeared by itself or the press was elsewhere.
    if (keyboardShown && !playerClickedBox) {
        boxClick.Start(box, now);
    }
    static LogLimit limit(kMaxBoxLines);
    if (limit.Take()) {
        LogPrintf("text box at %d,%d size %dx%d%s (on-screen keyboard)", box.left, box.top, box.Width(),
                  box.Height(), wasClicked ? ", pressed" : "");
    }
}

void FollowBox(const GameUiObject& box, bool wasClicked, uint32_t now) {
    goneSince.reset();
    const Rect rect = ScreenRectOf(box);
    // The box is remembered before the dialog check. LOAD PLAN's box is thus new only once, and on
    // later scans only a press inside it opens the keyboard.
    const bool isNew = std::exchange(currentBox, &box) != &box;
    if (isNew && IsLoadPlanDialog(now)) {
        LogPrintf("text box: LOAD PLAN's (no keyboard until the box is pressed)");
        return;
    }
    if (!keyboardShown && (isNew || (wasClicked && RectContains(rect, SyncVirtualCursor())))) {
        OpenKeyboard(rect, wasClicked, now);
    }
}

void MissBox(uint32_t now) {
    // Keeps the time of the first miss. Until 500 ms have passed currentBox stays set, so a box
    // that flickers out and returns is not new and does not open the keyboard again.
    goneSince = goneSince.value_or(now);
    if (now - *goneSince < kGoneMillis) {
        return;
    }
    currentBox = nullptr;
    goneSince.reset();
    if (std::exchange(keyboardShown, false)) {
        HideTextBoxKeyboard();
    }
    static LogLimit limit(kMaxBoxLines);
    if (limit.Take()) {
        LogPrintf("text box: gone (on-screen keyboard put away)");
    }
}

}  // namespace

void UpdateTextBoxes(uint32_t now) {
    // Taken before the early returns, so a press that arrives while a click is running is dropped
    // rather than acted on later.
    const bool wasClicked = std::exchange(clicked, false);
    if (boxClick.Running()) {
        boxClick.Advance(now);
        return;
    }
    if (!wasClicked && now - lastScan < kScanMillis) {
        return;
    }
    lastScan = now;
    if (const GameUiObject* box = FindTextBox()) {
        FollowBox(*box, wasClicked, now);
    } else if (currentBox != nullptr) {
        MissBox(now);
    }
}

void NotePlanningLoadClick(uint32_t now) {
    // Set for every press, wherever it lands, and makes the next update scan without waiting for
    // the interval. Only the load time depends on the planning screen and the button's rectangle.
    clicked = true;
    if (GamePlanningScreenShown() && RectContains(kPlanningLoadButton, SyncVirtualCursor())) {
        loadPlanClickTime = now;
    }
}

bool TextBoxKeyboardShown() { return keyboardShown; }

void NoteKeyboardPutAway(const char* cause) {
    // currentBox is left alone, so the same box does not bring the keyboard straight back; the
    // player has to press in it.
    if (std::exchange(keyboardShown, false)) {
        LogPrintf("text box: %s (the keyboard is put away)", cause);
    }
}

}  // namespace vantral
