// The thread that mixes blocks of 10 ms for SDL's default playback device. Without a device it mixes at the
// same pace into nothing, so that the game's cursors and notifications behave alike.
#pragma once

namespace vantral {

// Does nothing once the thread runs, which it then does to the end of the process.
void StartSoundThread();

}  // namespace vantral
