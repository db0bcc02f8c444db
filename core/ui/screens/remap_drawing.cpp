/*
 * Draws the page buttons, key cells and preset box that are added to the REMAP CONTROLS screen,
 * working from a RemapView and keeping no state of its own. RemapCellText decides what a row's
 * cell reads, and a row for which it returns nothing is left undrawn. DrawRemapAdditions clears
 * the canvas, paints from the back to the front, notes the rectangles it covered, and ends with
 * the cursor if that touches one.
 */
#include "core/ui/screens/remap_drawing.h"

#include <algorithm>
#include <utility>

#include "common/text.h"
#include "core/win32/gamewindow/listeners.h"
#include "core/win32/sdl/keyboard.h"
#include "core/win32/sdl/virtual_keys.h"

namespace vantral {
namespace {

constexpr const char* kUnbound = "--------";
// Cuts the names that the platform gives; those in mouseKeyNames are returned whole, such as the
// 12 letters and space of MIDDLE MOUSE.
constexpr size_t kMaxKeyNameLength = 11;

constexpr Point kPresetLabel{241, 399};
constexpr int kRowLabelLeft = 271;
constexpr int kRowLabelDrop = 3;
constexpr int kCellTextDrop = 5;

constexpr Colour kRowLabelColour = 0xFF081000;
constexpr Colour kCellColour = 0xFF181800;
constexpr Colour kCellOutlineColour = 0xFF686C10;

constexpr std::pair<int, const char*> mouseKeyNames[] = {
    {0, kUnbound},
    {kVkMButton, "MIDDLE MOUSE"},
    {kVkXButton1, "MOUSE 4"},
    {kVkXButton2, "MOUSE 5"},
    {kWheelUpKey, "WHEEL UP"},
    {kWheelDownKey, "WHEEL DOWN"},
};

// By row of the planning page. The window procedure turns these keys into the game's.
constexpr const char* modernPlanningKeys[] = {"W",        "S",          "A",           "D",   "E", "Q",
                                              "WHEEL UP", "WHEEL DOWN", "RIGHT MOUSE", "TAB", "F", "G"};
// Indexed by row: these are the planning page's first four rows, the ones whose action is kNone.
constexpr const char* planningStickNames[] = {"RS UP", "RS DOWN", "RS LEFT", "RS RIGHT"};

// These keys share scan codes with the numeric pad or with the left Ctrl and Alt, and the extended
// flag tells them apart. Without it the arrow keys would be named as pad keys. The range from
// kVkPrior to kVkDown takes in Page Up, Page Down, End, Home and the arrows.
bool IsExtendedKey(int key) {
    return (key >= kVkPrior && key <= kVkDown) || key == kVkInsert || key == kVkDelete || key == kVkDivide ||
           key == kVkRControl || key == kVkRMenu;
}

std::string ProgramKeyName(int key) {
    // Looked up first because mouse buttons and the wheel have no keyboard name to ask for; key 0
    // reads as unbound.
    for (const auto& [code, name] : mouseKeyNames) {
        if (code == key) {
            return name;
        }
    }
    const std::optional<std::string> name =
        PlatformGetKeyNameText({PlatformVirtualKeyToScanCode(key), IsExtendedKey(key)});
    // A key without a name reads like KEY 255. The cut comes after the prefix is built, so Right
    // Control becomes RIGHT CONTR.
    return ToUpper(name.value_or(FormatToString("KEY %d", key))).substr(0, kMaxKeyNameLength);
}

std::string PressName(ButtonPress press) {
    return std::string(PadButtonLabel(press.button)) + (press.isLong ? " (L)" : "");
}

std::string GamepadCellText(const RemapView& view, const RemapRow& row) {
    // Must come before the lookups, as these rows have no action that a button could be bound to.
    if (row.action == Action::kNone) {
        return planningStickNames[row.index];
    }
    if (view.page == kPlanningPage) {
        const std::optional<PadButton> button = ButtonFor(view.bindings.plan, row.action);
        return button ? PressName({*button}) : kUnbound;
    }
    const std::optional<ButtonPress> press = PressFor(view.bindings, row.action);
    return press ? PressName(*press) : kUnbound;
}

bool ShowsWheelZoom(const RemapView& view, const RemapRow& row) {
    return !view.gamepadPage && view.wheelZoomsMap &&
           (row.action == Action::kMapZoomIn || row.action == Action::kMapZoomOut);
}

void DrawRemapKeyCell(const MenuPainter& painter, const RemapView& view, const RemapRow& row,
                      std::string_view text) {
    const Rect cell = row.KeyCell();
    const RsbImage& highlight = painter.artwork.remapHighlightPicture;
    // The comparison is false when nothing is selected. If the highlight picture is not loaded, a
    // selected row gets the plain cell.
    if (row == view.selected && highlight.Loaded()) {
        CanvasDrawImage(painter.canvas, highlight, cell.left, cell.top);
    } else {
        CanvasFillRect(painter.canvas, cell, kCellColour);
        CanvasFrameRect(painter.canvas, cell, kCellOutlineColour);
    }
    CanvasDrawLabel(painter, MovedDown(cell, kCellTextDrop), text,
                    ShowsWheelZoom(view, row) ? kGreyedColour : kBrightColour);
}

void DrawPresets(const MenuPainter& painter, const RemapView& view) {
    CanvasDrawText(painter.canvas, painter.artwork.LabelFont(), kPresetLabel.x, kPresetLabel.y, "PRESET",
                   kEntryTextColour);
    DrawDropBox(painter, kPresetBox, view.currentPreset ? view.presets[*view.currentPreset] : "",
                HoverIf(view.presetList || RectContains(kPresetBox, painter.pointer)));
    if (view.presetList) {
        // An index of -1 stands for no current preset, so no entry is marked.
        DrawDropDown(painter, *view.presetList, view.presets, view.currentPreset.value_or(-1));
    }
}

}  // namespace

std::optional<std::string> RemapCellText(const RemapView& view, const RemapRow& row) {
    if (row == view.selected) {
        // Empty text is not the same as nothing: the cell is still drawn, blank, while it waits
        // for a key or button.
        return view.heldButton ? PressName(*view.heldButton) : "";
    }
    if (view.gamepadPage) {
        return GamepadCellText(view, row);
    }
    if (row.programAction) {
        return ProgramKeyName(view.programKeys[static_cast<size_t>(*row.programAction)]);
    }
    if (ShowsWheelZoom(view, row)) {
        return ProgramKeyName(row.action == Action::kMapZoomIn ? kWheelUpKey : kWheelDownKey);
    }
    // An absent preset also differs from kClassic, so keys that match no preset get the modern
    // names. The row index must stay within the 12 entries of modernPlanningKeys.
    if (view.page == kPlanningPage && view.currentPreset != static_cast<int>(KeyPreset::kClassic)) {
        return modernPlanningKeys[row.index];
    }
    return std::nullopt;
}

void DrawRemapAdditions(const MenuPainter& painter, const RemapView& view) {
    ClearMenuCanvas(painter.canvas);
    DrawMenuButton(painter, kKeyboardPageButton, RemapPageName(false), !view.gamepadPage);
    DrawMenuButton(painter, kGamepadPageButton, RemapPageName(true), view.gamepadPage);
    std::vector<Rect> covered = {kKeyboardPageButton, kGamepadPageButton, kPresetBox};
    for (const RemapRow& row : RemapRows(view.page)) {
        // On the gamepad page each row has text. On the keyboard page the game's mission rows
        // usually have none, so the game's own cells stay visible there.
        if (const std::optional<std::string> text = RemapCellText(view, row)) {
            CanvasDrawText(painter.canvas, painter.artwork.LabelFont(), kRowLabelLeft,
                           row.Area().top + kRowLabelDrop, row.label, kRowLabelColour);
            DrawRemapKeyCell(painter, view, row, *text);
            covered.push_back(row.Area());
        }
    }
    // After the rows, because the open list can lie over them.
    DrawPresets(painter, view);
    if (view.presetList) {
        covered.push_back(view.presetList->Bounds());
    }
    if (std::ranges::any_of(covered, [&](const Rect& rect) { return CursorTouchesRect(painter, rect); })) {
        CanvasDrawCursor(painter);
    }
}

}  // namespace vantral
