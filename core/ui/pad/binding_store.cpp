/*
 * Keeps the bindings in force in memory and in the settings file, together with a custom preset in
 * a section of its own. LoadPadBindings has to come first; it fills the state that the setters
 * then change, save and, if the result differs from the standard, copy into the preset. Layers are
 * stored as one key per bindable button, named by a KeyNaming function. HasCustomPreset answers
 * from a cached flag that saving and clearing set and loading resets.
 */
#include "core/ui/pad/binding_store.h"

#include <algorithm>
#include <string>

#include "core/platform/errors.h"
#include "core/platform/ini.h"
#include "core/platform/log.h"
#include "core/platform/settings.h"
#include "core/ui/pad/pad_settings.h"

namespace vantral {
namespace {

constexpr const char* kCustomSection = "GamepadCustom";
constexpr const char* kLayoutKey = "Layout";
constexpr int kCurrentLayout = 2;

PadBindings padBindings;
// REMAP CONTROLS asks in every frame.
std::optional<bool> customPresetKnown;

using KeyNaming = std::string (*)(PadButton button);

// Three names for one button keep the layers apart in a section: A, ALong and PlanA.
std::string MissionKeyName(PadButton button) { return std::string(PadButtonIniName(button)); }
std::string LongKeyName(PadButton button) { return MissionKeyName(button) + "Long"; }
std::string PlanKeyName(PadButton button) { return "Plan" + MissionKeyName(button); }

struct StoredLayer {
    BindingLayer actions;
    size_t missingKeys = 0;
};

// A button without a key keeps its fallback and is counted; the count lets the loader tell a file
// without any bindings from an incomplete one.
StoredLayer ReadLayer(const char* section, KeyNaming keyName, const BindingLayer& fallback = {}) {
    StoredLayer layer{fallback};
    for (const PadButton button : bindableButtons) {
        if (const std::optional<std::string> text = IniFind(SettingsFile(), section, keyName(button))) {
            layer.actions[button] = ActionFromName(*text);
        } else {
            ++layer.missingKeys;
        }
    }
    return layer;
}

void WriteLayer(const char* section, KeyNaming keyName, const BindingLayer& layer) {
    IniWriteTogether(SettingsFile(), [&] {
        for (const PadButton button : bindableButtons) {
            IniWriteString(SettingsFile(), section, keyName(button), ActionName(layer[button]));
        }
    });
}

void WriteMissionLayers(const char* section) {
    IniWriteTogether(SettingsFile(), [section] {
        for (const PadButton button : bindableButtons) {
            const Action longAction = padBindings.longPress[button];
            IniWriteString(SettingsFile(), section, MissionKeyName(button),
                           ActionName(padBindings.mission[button]));
            IniWriteString(
                SettingsFile(), section, LongKeyName(button),
                longAction == Action::kNone ? std::nullopt : std::optional(ActionName(longAction)));
        }
    });
}

// The key of button A marks the whole preset.
bool FileHasCustomPreset() {
    return !IniReadString(SettingsFile(), kCustomSection, MissionKeyName(PadButton::kA)).empty();
}

// Standard bindings are not saved, so choosing them leaves an earlier custom preset in place.
void SaveCustomPreset() {
    if (padBindings == StandardBindings()) {
        return;
    }
    customPresetKnown = true;
    IniWriteTogether(SettingsFile(), [&] {
        WriteLayer(kCustomSection, PlanKeyName, padBindings.plan);
        WriteMissionLayers(kCustomSection);
    });
}

bool SaveMissionBindings() {
    WriteMissionLayers(kGamepadSection);
    // Fetched before ReadLayer, whose own file calls could replace the error. No result of the
    // write is looked at; reading the layer back is the test.
    const uint32_t error = PlatformGetLastError();
    if (ReadLayer(kGamepadSection, MissionKeyName).actions != padBindings.mission) {
        LogPrintf("controllers: the bindings could not be saved in %s (error %u): is it read-only?",
                  SettingsFile().c_str(), error);
        return false;
    }
    LogPrintf("controllers: bindings saved in %s", SettingsFile().c_str());
    return true;
}

// Moves to the standard when the file has no mission keys, or exactly the old defaults without
// long presses; anything else is kept, with gaps already filled by the loader. Writing the layout
// number keeps the next load from doing this again.
void UpgradeLayout(const StoredLayer& mission) {
    const bool oldDefaults = mission.missingKeys == 0 && mission.actions == OldDefaultBindings() &&
                             padBindings.longPress == BindingLayer{};
    if (oldDefaults) {
        LogPrintf("controllers: the controls were the old defaults: now the current defaults");
    }
    if (oldDefaults || mission.missingKeys == kBindableButtonCount) {
        padBindings = StandardBindings();
    }
    IniWriteTogether(SettingsFile(), [&] {
        WriteMissionLayers(kGamepadSection);
        IniWriteString(SettingsFile(), kGamepadSection, kLayoutKey, std::to_string(kCurrentLayout));
    });
}

}  // namespace

void LoadPadBindings() {
    const PadBindings standard = StandardBindings();
    const StoredLayer mission = ReadLayer(kGamepadSection, MissionKeyName, standard.mission);
    padBindings.mission = mission.actions;
    padBindings.longPress = ReadLayer(kGamepadSection, LongKeyName).actions;
    if (IniReadInt(SettingsFile(), kGamepadSection, kLayoutKey, 0) < kCurrentLayout) {
        UpgradeLayout(mission);
    } else if (mission.missingKeys > 0) {
        WriteLayer(kGamepadSection, MissionKeyName, padBindings.mission);
    }
    // Comes after UpgradeLayout, which may replace all three layers; the stored plan has to win
    // over the standard one.
    padBindings.plan = ReadLayer(kGamepadSection, PlanKeyName, standard.plan).actions;
    std::ranges::replace_if(
        padBindings.plan.values, [](Action action) { return !IsPlanAction(action); }, Action::kNone);
    customPresetKnown.reset();
}

const PadBindings& CurrentPadBindings() { return padBindings; }

// If the mission keys did not reach the file, the preset is left as it was.
void SetMissionBindings(const BindingLayer& mission, const BindingLayer& longPress) {
    padBindings.mission = mission;
    padBindings.longPress = longPress;
    if (SaveMissionBindings()) {
        SaveCustomPreset();
    }
}

void SetPlanBindings(const BindingLayer& plan) {
    padBindings.plan = plan;
    WriteLayer(kGamepadSection, PlanKeyName, plan);
    SaveCustomPreset();
}

// Sets all layers before saving, so the preset is compared and written once, from the complete
// set, by SetPlanBindings.
void SetPadBindings(const PadBindings& bindings) {
    padBindings = bindings;
    SaveMissionBindings();
    SetPlanBindings(bindings.plan);
}

bool HasCustomPreset() {
    if (!customPresetKnown) {
        customPresetKnown = FileHasCustomPreset();
    }
    return *customPresetKnown;
}

std::optional<PadBindings> LoadCustomPreset() {
    // The cached flag may be true though the write failed, because SaveCustomPreset sets it
    // unchecked, so the file is asked again.
    if (!HasCustomPreset() || !FileHasCustomPreset()) {
        return std::nullopt;
    }
    return PadBindings{ReadLayer(kCustomSection, MissionKeyName).actions,
                       ReadLayer(kCustomSection, LongKeyName).actions,
                       ReadLayer(kCustomSection, PlanKeyName, StandardBindings().plan).actions};
}

void ClearCustomPreset() {
    IniWriteString(SettingsFile(), kCustomSection, std::nullopt, std::nullopt);
    // False even if the file kept the section, so the preset stays hidden until LoadPadBindings
    // resets the flag or a new preset is saved.
    customPresetKnown = false;
    LogPrintf("controllers: CUSTOM preset cleared%s",
              FileHasCustomPreset() ? " (but Vantral.ini could not be changed)" : "");
}

}  // namespace vantral
