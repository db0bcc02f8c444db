/*
 * Holds the state of the additions to the REMAP CONTROLS screen and applies what the player does
 * there. Message handles mouse and keyboard, and AssignPadButton is fed the controller's state
 * over time; both act on the one selected row. Changes go into the current bindings at once, so
 * Cancel works by putting back the copies taken on entry, and Accept renews those copies. The
 * game's own rows and key map are reached through game_.
 */
#include "core/ui/screens/remap_overlay.h"

#include <algorithm>

#include "core/platform/log.h"
#include "core/ui/keys/key_presets.h"
#include "core/ui/pad/binding_store.h"
#include "core/win32/sdl/messages.h"
#include "core/win32/sdl/virtual_keys.h"

namespace vantral {
namespace {

constexpr uint32_t kLongPressMillis = 3000;

// In the order of KeyPreset.
constexpr const char* keyPresetNames[] = {"CLASSIC", "MODERN", "CUSTOM"};
// The order matters: index 0 is the standard set in ChoosePadPreset and View, and PresetNames
// hides CUSTOM by dropping the last entry.
constexpr const char* padPresetNames[] = {"STANDARD", "CUSTOM"};

bool BindingsAreStandard() { return CurrentPadBindings() == StandardBindings(); }

std::optional<int> KeyPresetIndex() {
    const std::optional<KeyPreset> preset = CurrentKeyPreset();
    return preset ? std::optional(static_cast<int>(*preset)) : std::nullopt;
}

void ChoosePadPreset(int index) {
    const std::optional<PadBindings> bindings = index == 0 ? StandardBindings() : LoadCustomPreset();
    LogPrintf("menu: GAMEPAD preset %s%s", padPresetNames[index], bindings ? "" : ": none kept yet");
    // With no custom set kept, the current bindings stay as they are.
    if (bindings) {
        SetPadBindings(*bindings);
    }
}

}  // namespace

// Keeps a reference to the game's screen, which must outlive the overlay, and copies both sets of
// bindings for Cancel.
RemapOverlay::RemapOverlay(GameRemapScreen& game, bool gamepadPage)
    : game_(game),
      gamepadPage_(gamepadPage),
      bindingsAtEntry_(CurrentPadBindings()),
      keysAtEntry_(CurrentProgramKeys()) {}

RemapView RemapOverlay::View() const {
    // The wheel counts as map zoom only while neither zoom action is bound. On the gamepad page
    // there is always a current preset: anything other than the standard bindings is CUSTOM.
    return {
        .gamepadPage = gamepadPage_,
        .page = page_,
        .selected = selected_,
        .heldButton = heldButton_,
        .bindings = CurrentPadBindings(),
        .programKeys = CurrentProgramKeys(),
        .wheelZoomsMap = !IsActionBound(Action::kMapZoomIn) && !IsActionBound(Action::kMapZoomOut),
        .presets = PresetNames(),
        .currentPreset = gamepadPage_ ? std::optional(BindingsAreStandard() ? 0 : 1) : KeyPresetIndex(),
        .presetList = presetListOpen_ ? std::optional(PresetList()) : std::nullopt,
    };
}

ClickableRects RemapOverlay::Clickable() const {
    std::vector<Rect> rects = {kKeyboardPageButton, kGamepadPageButton};
    for (const RemapRow& row : OwnRows()) {
        rects.push_back(row.KeyCell());
    }
    return {rects, false};
}

void RemapOverlay::ShowPage(int page) {
    // A call with the page already up must keep the selection, or a wait for a key would end. On a
    // real change the selected row belongs to the old page and has to go.
    if (page != page_) {
        page_ = page;
        Deselect();
    }
}

// A held button means something only together with a selected row, so the two are cleared
// together.
void RemapOverlay::Deselect() {
    selected_.reset();
    heldButton_.reset();
}

bool RemapOverlay::Message(uint32_t message, uint32_t wParam, PointF pointer) {
    switch (message) {
    case kWmLButtonDown: return Click(pointer);
    case kWmMButtonDown: return AssignProgramKey(kVkMButton);
    case kWmXButtonDown:
        return AssignProgramKey(SignedHighWord(wParam) == kXButton1 ? kVkXButton1 : kVkXButton2);
    case kWmLButtonUp:
    case kWmLButtonDblClk:
    case kWmRButtonDown:
    case kWmRButtonUp: return Covers(pointer);
    case kWmKeyDown:
    case kWmKeyUp:
    case kWmChar:
    case kWmSysKeyDown:
    case kWmSysKeyUp: return Key(message, static_cast<int>(wParam));
    default: return false;
    }
}

bool RemapOverlay::AssignProgramKey(int key) {
    // Past this test selected_ and its programAction are dereferenced, so WaitingForKey must hold
    // only when both are set.
    if (!WaitingForKey()) {
        return false;
    }
    SetProgramKey(*selected_->programAction, key);
    Deselect();
    return true;
}

// Works over several calls: a new press is noted, later calls measure how long it is held, and the
// release binds it. While a row is selected on the gamepad page the result is true, whatever the
// input.
bool RemapOverlay::AssignPadButton(const PadInput& input, uint32_t now) {
    if (!gamepadPage_ || !selected_) {
        return false;
    }
    if (heldButton_ && input.Pressed(heldButton_->button)) {
        // A press noted at 1000 is short at 3999 and long from 4000 on. Planning has no long
        // presses, so there it stays short however long it is held.
        heldButton_->isLong = page_ != kPlanningPage && now - pressTime_ >= kLongPressMillis;
    } else if (heldButton_) {
        BindHeldButton();
    } else if (const auto* pressed = std::ranges::find_if(
                   bindableButtons, [&](PadButton button) { return input.NewlyPressed(button); });
               pressed != bindableButtons.end()) {
        heldButton_ = {*pressed};
        pressTime_ = now;
    } else if (input.NewlyPressed(PadButton::kStart)) {
        Deselect();
    }
    return true;
}

void RemapOverlay::Accept() {
    SaveCustomKeys();
    SetPlanBindings(CurrentPadBindings().plan);
    // A later Cancel goes back to what was accepted here, not to the state on entry.
    bindingsAtEntry_ = CurrentPadBindings();
    keysAtEntry_ = CurrentProgramKeys();
}

// Puts back the controller bindings and the program keys; the game's key map is not touched here.
void RemapOverlay::Cancel() {
    if (CurrentPadBindings() != bindingsAtEntry_) {
        SetPadBindings(bindingsAtEntry_);
    }
    if (CurrentProgramKeys() != keysAtEntry_) {
        SetProgramKeys(keysAtEntry_);
    }
}

void RemapOverlay::RestoreDefaults(const std::function<void()>& pressGameButton) {
    presetListOpen_ = false;
    SetPadBindings(StandardBindings());
    SetProgramKeys(ProgramKeyDefaults(KeyPreset::kModern));
    LogPrintf("menu: DEFAULT: keyboard, mouse and controller defaults");
    // The overlay's own defaults are in place before the game's button runs. The custom sets are
    // cleared after it, so one that is stored during the call goes too.
    pressGameButton();
    ClearCustomKeys();
    ClearCustomPreset();
    LogPrintf("menu: DEFAULT done: keyboard preset %d, controller %s", KeyPresetIndex().value_or(-1),
              BindingsAreStandard() ? "STANDARD" : "not STANDARD");
}

bool RemapOverlay::ApplyKeyPreset(KeyPreset preset) {
    // The game's map comes first: if it cannot be rebuilt, the program keys stay as they were and
    // the two do not end up on different presets.
    if (!game_.RebuildKeyMap(preset)) {
        return false;
    }
    SetProgramKeys(preset == KeyPreset::kCustom ? ReadCustomExtraKeys() : ProgramKeyDefaults(preset));
    return true;
}

// On the keyboard page the game's rows are the game's to handle.
std::vector<RemapRow> RemapOverlay::OwnRows() const {
    std::vector<RemapRow> rows = RemapRows(page_);
    // The rows that remain keep their index, from which their place on the screen is computed, so
    // they must not be renumbered.
    std::erase_if(rows, [this](const RemapRow& row) { return !gamepadPage_ && !row.programAction; });
    return rows;
}

std::optional<RemapRow> RemapOverlay::OwnRowAt(PointF pointer) const {
    for (const RemapRow& row : OwnRows()) {
        // Rows without an action cannot be selected. The whole row counts, not just its key cell:
        // row 2 spans y 133 to 152.
        if (row.action != Action::kNone && RectContains(row.Area(), pointer)) {
            return row;
        }
    }
    return std::nullopt;
}

// CUSTOM comes last, and is offered only when there is one.
std::vector<std::string> RemapOverlay::PresetNames() const {
    if (gamepadPage_) {
        // A current set that is custom but not yet kept counts as well, so the current preset
        // always has a name in the list.
        const bool hasCustom = HasCustomPreset() || !BindingsAreStandard();
        return {std::begin(padPresetNames), std::end(padPresetNames) - (hasCustom ? 0 : 1)};
    }
    const bool hasCustom = HasCustomKeys() || CurrentKeyPreset() == KeyPreset::kCustom;
    return {std::begin(keyPresetNames), std::end(keyPresetNames) - (hasCustom ? 0 : 1)};
}

// Worked out afresh for both drawing and clicks, so the two agree when CUSTOM appears or goes.
DropList RemapOverlay::PresetList() const { return DropList::Above(kPresetBox, std::ssize(PresetNames())); }

bool RemapOverlay::Covers(PointF pointer) const {
    return RectContains(kKeyboardPageButton, pointer) || RectContains(kGamepadPageButton, pointer) ||
           RectContains(kPresetBox, pointer) || OwnRowAt(pointer) ||
           (gamepadPage_ && RectContains(kRemapRowsArea, pointer));
}

bool RemapOverlay::Click(PointF pointer) {
    if (presetListOpen_) {
        ClickPresetList(pointer);
    } else if (RectContains(kPresetBox, pointer)) {
        Deselect();
        presetListOpen_ = true;
    } else if (RectContains(kKeyboardPageButton, pointer)) {
        SwitchPage(false);
    } else if (RectContains(kGamepadPageButton, pointer)) {
        SwitchPage(true);
    } else if (!heldButton_) {
        return ClickRows(pointer);
    }
    return true;
}

bool RemapOverlay::ClickRows(PointF pointer) {
    const std::optional<RemapRow> row = OwnRowAt(pointer);
    // A second click on the selected row, or a click on none of these rows, clears the selection.
    selected_ = row == selected_ ? std::nullopt : row;
    if (row) {
        // Otherwise the game could still be waiting for a key for one of its own rows, and two
        // rows would want the same press.
        game_.StopWaitingForKey();
    }
    return Covers(pointer);
}

void RemapOverlay::ClickPresetList(PointF pointer) {
    const DropList list = PresetList();
    // Closed before the choice is looked at, so a click beside the list closes it as well.
    presetListOpen_ = false;
    if (!RectContains(list.Bounds(), pointer)) {
        return;
    }
    // The cap keeps the index within the names: with three of them the highest is 2. The index is
    // then used as the preset's number.
    const int index = std::min(list.SlotAt(pointer.y), list.Count() - 1);
    if (gamepadPage_) {
        ChoosePadPreset(index);
    } else {
        ChooseKeyPreset(static_cast<KeyPreset>(index));
    }
}

void RemapOverlay::SwitchPage(bool gamepadPage) {
    if (gamepadPage == gamepadPage_) {
        return;
    }
    gamepadPage_ = gamepadPage;
    Deselect();
    game_.StopWaitingForKey();
    LogPrintf("menu: REMAP CONTROLS %s page", RemapPageName(gamepadPage));
}

bool RemapOverlay::Key(uint32_t message, int key) {
    if (!selected_) {
        return false;
    }
    if (message != kWmKeyDown && message != kWmSysKeyDown) {
        // Releases and characters are claimed without effect, so what follows a key press does not
        // reach the game while a row is selected.
        return true;
    }
    if (key == kVkEscape) {
        Deselect();
    } else {
        // Backspace and Delete assign key 0, which unbinds the action, so these two cannot be
        // bound themselves.
        AssignProgramKey(key == kVkBack || key == kVkDelete ? 0 : key);
    }
    return true;
}

void RemapOverlay::ChooseKeyPreset(KeyPreset preset) {
    if (preset != KeyPreset::kCustom) {
        // Has to come before ApplyKeyPreset, which overwrites the current program keys.
        SaveCustomKeys();
    } else if (!HasCustomKeys()) {
        LogPrintf("menu: keyboard preset CUSTOM: none kept yet");
        return;
    }
    if (ApplyKeyPreset(preset)) {
        LogPrintf("menu: keyboard preset %s", keyPresetNames[static_cast<int>(preset)]);
    }
}

void RemapOverlay::BindHeldButton() {
    // Copied out first, because Deselect at the end clears both the held button and the row.
    const ButtonPress press = *heldButton_;
    const Action action = selected_->action;
    const std::string label(PadButtonLabel(press.button));
    PadBindings bindings = CurrentPadBindings();
    if (page_ == kPlanningPage) {
        // Changes a copy of the bindings, and just the part for this page is handed back: the plan
        // here, the mission and long-press sets below.
        AssignPlanAction(bindings.plan, press.button, action);
        LogPrintf("menu: controller %s -> planning %d", label.c_str(), ActionId(action));
        SetPlanBindings(bindings.plan);
    } else {
        AssignMissionAction(bindings, press, action);
        LogPrintf("menu: controller %s%s -> action %d", label.c_str(), press.isLong ? " (long)" : "",
                  ActionId(action));
        SetMissionBindings(bindings.mission, bindings.longPress);
    }
    Deselect();
}

}  // namespace vantral
