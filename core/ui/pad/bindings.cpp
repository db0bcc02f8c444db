/*
 * Holds the default actions of the gamepad buttons in one table, and looks up and changes actions
 * in layers. LayerOf cuts a column out of the table into a layer, which is how the standard and
 * the old default bindings are made. The Assign functions let an action that already has a button
 * trade places with the one it displaces. Nothing here touches the settings file or keeps state;
 * the functions work on the layers they are given.
 */
#include "core/ui/pad/bindings.h"

#include <utility>

namespace vantral {
namespace {

using enum Action;

// RowOf uses the button's number as the row index, so rows must follow PadButton. The iniName is
// part of the file's keys: a changed one would no longer find saved bindings.
struct ButtonRow {
    std::string_view iniName;
    std::string_view label;
    Action mission;
    Action longPress;
    Action plan;
    Action oldDefault;
};

// In the order of PadButton.
// clang-format off
constexpr ButtonRow buttonTable[] = {
    {"A",         "A",           kManipulate,     kNone,     kNone,                       kManipulate},
    {"B",         "B",           kNightVision,    kNone,     kNone,                       kCrouch},
    {"X",         "X",           kChangeMagazine, kNone,     kPlanZoomOut,                kChangeMagazine},
    {"Y",         "Y",           kMapFullscreen,  kNone,     kPlanZoomIn,                 kRateOfFire},
    {"LB",        "LB",          kWeaponCycle,    kNone,     kPlanRotateCounterClockwise, kNextTeam},
    {"RB",        "RB",          kGoCodeMenu,     kNone,     kPlanRotateClockwise,        kGoCodeAlpha},
    {"LT",        "LT",          kSniperMode,     kNone,     kPlanDeleteWaypoint,         kSniperMode},
    {"RT",        "RT",          kFire,           kNone,     kNone,                       kFire},
    {"Back",      "BACK",        kCameraView,     kNone,     kPlanToggle3D,               kMapFullscreen},
    {"LSPress",   "LS PRESS",    kCrouch,         kNone,     kPlanLevelUp,                kRun},
    {"RSPress",   "RS PRESS",    kRateOfFire,     kNone,     kPlanLevelDown,              kNightVision},
    {"DPadUp",    "D-PAD UP",    kRoeMode,        kRoeSpeed, kNone,                       kPrimaryWeapon},
    {"DPadDown",  "D-PAD DOWN",  kTeamHold,       kNone,     kNone,                       kSecondaryWeapon},
    {"DPadLeft",  "D-PAD LEFT",  kPreviousTeam,   kNone,     kNone,                       kInventoryItem1},
    {"DPadRight", "D-PAD RIGHT", kNextTeam,       kNone,     kNone,                       kInventoryItem2},
    {"LSUp",      "LS UP",       kMoveForward,    kNone,     kNone,                       kMoveForward},
    {"LSDown",    "LS DOWN",     kMoveBackward,   kNone,     kNone,                       kMoveBackward},
    {"LSLeft",    "LS LEFT",     kSidestepLeft,   kNone,     kNone,                       kSidestepLeft},
    {"LSRight",   "LS RIGHT",    kSidestepRight,  kNone,     kNone,                       kSidestepRight},
    {"Start",     "START",       kNone,           kNone,     kNone,                       kNone},
};
// clang-format on

const ButtonRow& RowOf(PadButton button) { return buttonTable[static_cast<size_t>(button)]; }

// The member pointer picks the column. Only bindable buttons are filled in; another button's slot
// keeps the layer's default.
BindingLayer LayerOf(Action ButtonRow::*column) {
    BindingLayer layer;
    for (const PadButton button : bindableButtons) {
        layer[button] = RowOf(button).*column;
    }
    return layer;
}

}  // namespace

std::string_view PadButtonIniName(PadButton button) { return RowOf(button).iniName; }

std::string_view PadButtonLabel(PadButton button) { return RowOf(button).label; }

PadBindings StandardBindings() {
    return {LayerOf(&ButtonRow::mission), LayerOf(&ButtonRow::longPress), LayerOf(&ButtonRow::plan)};
}

// UpgradeLayout compares a stored layer with this, so an edited oldDefault column would stop it
// from recognising such files.
BindingLayer OldDefaultBindings() { return LayerOf(&ButtonRow::oldDefault); }

std::optional<PadButton> ButtonFor(const BindingLayer& layer, Action action) {
    for (const PadButton button : bindableButtons) {
        if (layer[button] == action) {
            return button;
        }
    }
    return std::nullopt;
}

// A short press is preferred: the long layer is searched only if no button has the action in the
// mission layer.
std::optional<ButtonPress> PressFor(const PadBindings& bindings, Action action) {
    if (const std::optional<PadButton> button = ButtonFor(bindings.mission, action)) {
        return ButtonPress{*button, false};
    }
    if (const std::optional<PadButton> button = ButtonFor(bindings.longPress, action)) {
        return ButtonPress{*button, true};
    }
    return std::nullopt;
}

// An action already held elsewhere trades places with the one in the target slot: from the
// standard bindings, putting kFire on A gives RT kManipulate. An action held nowhere simply
// replaces the target's. If the slot found is the target, it is swapped with itself and nothing
// changes.
void AssignMissionAction(PadBindings& bindings, ButtonPress press, Action action) {
    Action& target = (press.isLong ? bindings.longPress : bindings.mission)[press.button];
    for (const PadButton button : bindableButtons) {
        for (Action* slot : {&bindings.mission[button], &bindings.longPress[button]}) {
            if (*slot == action) {
                std::swap(*slot, target);
                return;
            }
        }
    }
    target = action;
}

// The holder takes over the button's old action before that is overwritten: giving kPlanZoomIn to
// X in the standard plan leaves kPlanZoomOut on Y.
void AssignPlanAction(BindingLayer& plan, PadButton button, Action action) {
    if (const std::optional<PadButton> holder = ButtonFor(plan, action)) {
        plan[*holder] = plan[button];
    }
    plan[button] = action;
}

}  // namespace vantral
