// What Vantral adds to the game's Options screen: a resolution box, and an ADVANCED entry that opens a panel
// of its own settings. This is their state and how input changes it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/ui/menu/drop_list.h"
#include "core/ui/menu/setting_rows.h"
#include "core/ui/screens/navigation.h"

namespace vantral {

struct OpenDropDown {
    const SettingRow* row;
    DropList list;

    bool operator==(const OpenDropDown&) const = default;
};

// All that shows. While it stays equal there is nothing to redraw.
struct OptionsView {
    bool panelOpen = false;
    int page = 0;
    const SettingsPage* rows = nullptr;
    std::vector<int> values;
    std::string resolution;
    std::optional<OpenDropDown> dropDown;
    SettingNote note;

    bool operator==(const OptionsView&) const = default;
};

class OptionsOverlay {
public:
    explicit OptionsOverlay(std::vector<Size> displayModes);
    OptionsOverlay(const OptionsOverlay&) = delete;
    OptionsOverlay& operator=(const OptionsOverlay&) = delete;

    OptionsView View(uint32_t now) const;

    // With the panel or a list open, all input is the overlay's.
    bool IsModal() const { return panelOpen_ || dropDown_; }
    void Close();

    // For a mouse or keyboard message, and a D-pad direction. True when it was used.
    bool Message(uint32_t message, uint32_t wParam, PointF pointer, uint32_t now);
    bool PointerPress(Direction direction, PointF pointer, uint32_t now);

    ClickableRects Clickable() const;

private:
    const SettingsPage& Rows() const { return pages_[page_]; }
    std::optional<int> RowAt(PointF pointer) const;
    const SettingRow* SliderRowAt(PointF pointer) const;
    bool Covers(PointF pointer) const;

    void Click(PointF pointer, uint32_t now);
    void ClickPanel(PointF pointer, uint32_t now);
    void ClickSlider(int index, PointF pointer, uint32_t now);
    void ClickList(PointF pointer, uint32_t now);
    bool Wheel(int delta, PointF pointer, uint32_t now);
    bool Escape(uint32_t message);

    void OpenList(const SettingRow& row, const Rect& box);
    void SetSettingValue(const SettingRow& row, int value, uint32_t now);
    void ShowNote(const SettingRow& row, int value, uint32_t now);

    SettingsPages pages_ = BuildSettings();
    SettingRow resolution_;
    int page_ = 0;
    bool panelOpen_ = false;
    std::optional<OpenDropDown> dropDown_;
    // A press of Escape was ours, so its repeats and its release are too.
    bool escSwallowed_ = false;
    SettingNote note_;
    uint32_t noteTime_ = 0;
};

}  // namespace vantral
