// A controller driven by commands in the file that [Debug] PadInput names, one to a line:
//   down BUTTON, up BUTTON, tap BUTTON   with A B X Y LB RB BACK START LS RS UP DOWN LEFT RIGHT
//   axis NAME VALUE                      with LX LY RX RY LT RT
//   mouse DX DY
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "core/win32/sdl/gamepad.h"

namespace vantral {

class PadScript {
public:
    // Runs the file's lines, if it is there, and deletes it: that tells the writer that they were taken.
    void Poll(const std::string& path, uint32_t now);

    const GamepadState& State() const { return state_; }

private:
    struct ScheduledLine {
        uint32_t due;
        std::string line;
    };

    void ParseTestInputLine(const std::string& line, uint32_t now);

    GamepadState state_{.connected = true};
    std::deque<ScheduledLine> scheduled_;
};

}  // namespace vantral
