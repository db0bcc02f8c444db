// An X server of a test's own, with a window manager, a keyboard, a mouse and a camera.
#pragma once

#include "tests/support/child_process.h"
#include "tests/support/picture.h"
#include "tests/support/scratch_folder.h"

namespace vantral {

class VirtualDisplay {
public:
    explicit VirtualDisplay(int width = 640, int height = 480);

    // The value for DISPLAY.
    [[nodiscard]] const std::string& Name() const { return name_; }

    // Runs xdotool here and gives its output: Xdotool({"keydown", "w"}).
    std::string Xdotool(std::vector<std::string> arguments) const;

    // Keys have their X names: "Escape", "F12", "alt+F4".
    void PressKey(const std::string& key) const { Xdotool({"key", key}); }
    void MoveMouse(int x, int y) const;
    void Click(int x, int y, int button = 1) const;

    [[nodiscard]] Picture Screenshot() const;

private:
    int width_;
    int height_;
    ScratchFolder folder_;
    ChildProcess server_;
    std::string name_;
    std::optional<ChildProcess> windowManager_;
};

}  // namespace vantral
