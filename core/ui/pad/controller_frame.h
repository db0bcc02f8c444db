// The controllers' regular work.
#pragma once

namespace vantral {

// Once at start-up: the hooks that the controllers and REMAP CONTROLS need, and their settings.
void InstallControllerHooks();

// Runs whenever the game polls its messages, though no more often than every 4 ms. While the GOCODE MENU
// is open it does not return.
void ControllerFrame();

}  // namespace vantral
