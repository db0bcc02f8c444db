// The order in which Vantral starts, from the log's first line to the game's first instruction.
#pragma once

namespace vantral {

// The body of the game thread. The game normally ends the process itself.
int GameWinMain(const char* arguments);

}  // namespace vantral
