// What Vantral adds to the game's REMAP CONTROLS screen: rows for its own keys, a GAMEPAD page and presets.
// This is their state during one visit, and how input changes it. Every edit is stored at once.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/menu/drop_list.h"
#include "core/ui/pad/bindings.h"
#include "core/ui/screens/navigation.h"
#include "core/ui/screens/remap_layout.h"

namespace vantral {

// All that shows. While it stays equal there is nothing to redraw.
struct RemapView {
    bool gamepadPage = false;
    int page = 0;
    std::optional<RemapRow> selected;
    std::optional<ButtonPress> heldButton;
    PadBindings bindings;
    ProgramKeys programKeys{};
    // With no key for them, the wheel zooms the map.
    bool wheelZoomsMap = false;
    std::vector<std::string> presets;
    std::optional<int> currentPreset;
    std::optional<DropList> presetList;

    bool operator==(const RemapView&) const = default;
};

// What the overlay needs the game's screen to do.
class GameRemapScreen {
public:
    // The game has one row of its own that can be waiting for a key.
    virtual void StopWaitingForKey() = 0;
    // Has the game rebuild its key map, as the given preset. False when the screen is out of reach.
    virtual bool RebuildKeyMap(KeyPreset preset) = 0;

protected:
    ~GameRemapScreen() = default;
};

class RemapOverlay {
public:
    RemapOverlay(GameRemapScreen& game, bool gamepadPage);

    RemapView View() const;
    bool GamepadPage() const { return gamepadPage_; }
    bool RowSelected() const { return selected_.has_value(); }
    bool WaitingForKey() const { return selected_ && !gamepadPage_; }
    ClickableRects Clickable() const;

    void ShowPage(int page);
    void Deselect();

    // These return true when they took the input.
    bool Message(uint32_t message, uint32_t wParam, PointF pointer);
    bool AssignProgramKey(int key);
    bool AssignPadButton(const PadInput& input, uint32_t now);

    // Vantral's share of the game's three buttons.
    void Accept();
    void Cancel();
    void RestoreDefaults(const std::function<void()>& pressGameButton);

    // Makes the game's keys and Vantral's own those of the preset.
    bool ApplyKeyPreset(KeyPreset preset);

private:
    std::vector<RemapRow> OwnRows() const;
    std::optional<RemapRow> OwnRowAt(PointF pointer) const;
    std::vector<std::string> PresetNames() const;
    DropList PresetList() const;
    bool Covers(PointF pointer) const;

    bool Click(PointF pointer);
    bool ClickRows(PointF pointer);
    void ClickPresetList(PointF pointer);
    void SwitchPage(bool gamepadPage);
    bool Key(uint32_t message, int key);
    void ChooseKeyPreset(KeyPreset preset);
    void BindHeldButton();

    GameRemapScreen& game_;
    bool gamepadPage_;
    int page_ = 0;
    std::optional<RemapRow> selected_;
    std::optional<ButtonPress> heldButton_;
    uint32_t pressTime_ = 0;
    bool presetListOpen_ = false;
    PadBindings bindingsAtEntry_;
    ProgramKeys keysAtEntry_;
};

}  // namespace vantral
