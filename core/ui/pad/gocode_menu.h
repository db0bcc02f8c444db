// The GOCODE MENU: open for as long as its button or key is held in a mission, with the game standing still.
// Letting go gives the selected order to the squad. Game thread only.
#pragma once

#include <cstdint>
#include <optional>

#include "core/ui/menu/geometry.h"
#include "core/ui/pad/buttons.h"

namespace vantral {

struct GoCodeMenuState {
    std::optional<int> selected;
    bool pointerShown = false;
    PointF pointer{0.5, 0.5};  // In fractions of the window.
};

bool GoCodeMenuOpen();
// Nothing while it is closed.
std::optional<GoCodeMenuState> GetGoCodeMenuState();

// A controller button, or the keyboard's key.
using GoCodeOpener = std::optional<PadButton>;
constexpr GoCodeOpener kKeyboardOpener;

void PressGoCodeButton(GoCodeOpener opener, uint32_t now);
void ReleaseGoCodeButton(GoCodeOpener opener, uint32_t now);

void StepGoCodeSelection(Direction direction);
// The movement is in fractions of the window.
void MoveGoCodePointer(PointF movement);

// After these two the menu cannot open again until its button has been released.
void ClickGoCodeMenu(uint32_t now);
void CancelGoCodeMenu();

void UpdateGoCodeMenu(const PadInput& input, uint32_t now);

// Keeps the game's thread until the menu closes: it handles the messages, reads the controllers and shows
// the last frame again with the panel on top.
void RunGoCodeMenu();

}  // namespace vantral
