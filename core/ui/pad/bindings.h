// What each controller button does, and the STANDARD preset.
#pragma once

#include <optional>
#include <string_view>

#include "core/ui/keys/actions.h"
#include "core/ui/pad/buttons.h"

namespace vantral {

using BindingLayer = PerButton<Action>;

struct PadBindings {
    BindingLayer mission;
    // A button with an action here gives its mission action only when it is tapped.
    BindingLayer longPress;
    BindingLayer plan;

    bool operator==(const PadBindings&) const = default;
};

std::string_view PadButtonIniName(PadButton button);
std::string_view PadButtonLabel(PadButton button);

PadBindings StandardBindings();
// The mission layer that an earlier version stored as its default.
BindingLayer OldDefaultBindings();

struct ButtonPress {
    PadButton button;
    bool isLong = false;

    bool operator==(const ButtonPress&) const = default;
};

std::optional<PadButton> ButtonFor(const BindingLayer& layer, Action action);
// The first button that gives the action in missions, or failing that the first that does when held.
std::optional<ButtonPress> PressFor(const PadBindings& bindings, Action action);

// Whichever button had the action gets the one that it displaces, so that no action is lost.
void AssignMissionAction(PadBindings& bindings, ButtonPress press, Action action);
void AssignPlanAction(BindingLayer& plan, PadButton button, Action action);

}  // namespace vantral
