// The keys and clicks that Vantral makes on the player's behalf. Without a game window nothing is posted.
// Everything here belongs to the thread of the game's window.
#pragma once

#include <cstdint>

namespace vantral {

void PostGameKey(int virtualKey, bool down);

// The left button, where the pointer is.
void PostGameMouseButton(bool down);

// Holds the key down for a while; pressing it again meanwhile adds to that time. `now` is ClockMillis().
void PressGameKeyFor(int virtualKey, uint32_t milliseconds, uint32_t now);
void ReleaseDueKeys(uint32_t now);

// These tell whether a message that has just arrived is one of those posted here, and count it as seen.
bool TakePendingKey();
bool TakePendingClick();

bool IsClickPending();

}  // namespace vantral
