// The pages and rows of the game's REMAP CONTROLS screen, with the rows and controls that Vantral adds.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/ui/keys/actions.h"
#include "core/ui/keys/program_keys.h"
#include "core/ui/menu/geometry.h"

namespace vantral {

// The pages before it are the game's action groups.
constexpr int kPlanningPage = kActionGroupCount;

constexpr Rect kKeyboardPageButton{241, 429, 374, 453};
constexpr Rect kGamepadPageButton{386, 429, 519, 453};
constexpr Rect kPresetBox{330, 396, 519, 412};
constexpr Rect kRemapRowsArea{164, 78, 519, 368};

constexpr const char* RemapPageName(bool gamepadPage) { return gamepadPage ? "GAMEPAD" : "KEYBOARD & MOUSE"; }

struct RemapRow {
    int index;
    Action action;  // None for a row that cannot be changed.
    // These two only in Vantral's own rows.
    std::string_view label{};
    std::optional<ProgramAction> programAction{};

    Rect Area() const { return MovedDown({173, 87, 510, 106}, 23 * index); }
    Rect KeyCell() const { return RectAt(Area().left, Area().top, 89, Area().Height()); }

    bool operator==(const RemapRow&) const = default;
};

// None for a number that is not a page.
std::vector<RemapRow> RemapRows(int page);

}  // namespace vantral
