// The game's text boxes on the Steam Deck: the on-screen keyboard is opened for a box, and the box is
// clicked so that the game types into it. Game thread only.
#pragma once

#include <cstdint>

namespace vantral {

void UpdateTextBoxes(uint32_t now);

// For every press of the left button.
void NotePlanningLoadClick(uint32_t now);

bool TextBoxKeyboardShown();

// Steam closes its keyboard by itself on Enter and on the B button; `cause` names which, for the log.
void NoteKeyboardPutAway(const char* cause);

}  // namespace vantral
