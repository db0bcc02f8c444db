// The controller bindings in force and the player's CUSTOM preset, kept in the settings file.
// Game thread only.
#pragma once

#include <optional>

#include "core/ui/pad/bindings.h"

namespace vantral {

// Also brings a file that an earlier version wrote up to date.
void LoadPadBindings();

const PadBindings& CurrentPadBindings();

// Each writes the file. Bindings that are not STANDARD also become the CUSTOM preset.
void SetMissionBindings(const BindingLayer& mission, const BindingLayer& longPress);
void SetPlanBindings(const BindingLayer& plan);
void SetPadBindings(const PadBindings& bindings);

bool HasCustomPreset();
std::optional<PadBindings> LoadCustomPreset();
void ClearCustomPreset();

}  // namespace vantral
