// The picture of the GOCODE MENU: a column of six buttons.
#pragma once

#include <optional>
#include <string_view>

#include "core/ui/keys/actions.h"
#include "core/ui/menu/artwork.h"

namespace vantral {

struct GoCodeRow {
    std::string_view label;
    Action order;
};

constexpr GoCodeRow goCodeRows[] = {
    {"STATUS REPORT", Action::kStatusReport}, {"GO CODE ALPHA", Action::kGoCodeAlpha},
    {"GO CODE BRAVO", Action::kGoCodeBravo},  {"GO CODE CHARLIE", Action::kGoCodeCharlie},
    {"GO CODE DELTA", Action::kGoCodeDelta},  {"CANCEL", Action::kNone},
};

// In menu units.
constexpr Size kGoCodePanelSize{150, 168};

// The point is in fractions of the panel.
std::optional<int> GoCodeRowAt(PointF point);

// `scale` is output pixels per menu unit; the picture is never smaller than one pixel a unit.
RsbImage DrawGoCodePanel(const MenuArtwork& artwork, std::optional<int> selected, float scale);

}  // namespace vantral
