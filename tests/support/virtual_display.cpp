/*
 * Starts Xvfb on a free display number and then openbox on that display, waiting for a line of
 * output from each. Input goes through xdotool, one process a call, while a screenshot is read
 * from the file that holds the server's screen. That file lies in the scratch folder, which is
 * declared before both processes and so outlives them.
 */
#include "tests/support/virtual_display.h"

#include <regex>

#include "common/text.h"
#include "tests/support/wait_until.h"

namespace vantral {
namespace {

// The server keeps its screen in a file whose last bytes are the pixels: blue, green, red and a spare byte.
constexpr const char* kScreenFile = "Xvfb_screen0";
constexpr size_t kPixelSize = 4;

std::string WaitForLine(ChildProcess& process, const std::regex& pattern) {
    std::string output;
    std::smatch match;
    // The match keeps iterators into the string it searched, so the output is stored outside the
    // lambda.
    const auto printed = [&] { return std::regex_search(output = process.Output(), match, pattern); };
    // A process that ends early stops the wait as well, and the empty match tells that case apart.
    if (!WaitUntil([&] { return printed() || !process.Running(); }) || match.empty()) {
        throw std::runtime_error("The virtual display did not start: " + output);
    }
    return match[1];
}

}  // namespace

// With -displayfd 1 the server picks the number and prints it: "99" and a newline become ":99".
// The pattern asks for the newline, so a half-written number is not taken.
VirtualDisplay::VirtualDisplay(int width, int height)
    : width_(width),
      height_(height),
      server_({"Xvfb", "-displayfd", "1", "-noreset", "-nocursor", "-nolisten", "tcp", "-fbdir",
               folder_.Path(), "-screen", "0", FormatToString("%dx%dx24", width, height)}),
      name_(":" + WaitForLine(server_, std::regex("(?:^|\n)([0-9]+)\n"))) {
    // openbox runs the echo after its own start, so the word shows that it is up.
    windowManager_.emplace(std::vector<std::string>{"openbox", "--sm-disable", "--startup", "echo managing"},
                           Environment{{"DISPLAY", name_}, {"HOME", folder_.Path()}});
    WaitForLine(*windowManager_, std::regex("(managing)"));
}

std::string VirtualDisplay::Xdotool(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), "xdotool");
    return RunProcess(arguments, {{"DISPLAY", name_}}).output;
}

void VirtualDisplay::MoveMouse(int x, int y) const {
    Xdotool({"mousemove", std::to_string(x), std::to_string(y)});
}

void VirtualDisplay::Click(int x, int y, int button) const {
    MoveMouse(x, y);
    Xdotool({"click", std::to_string(button)});
}

Picture VirtualDisplay::Screenshot() const {
    const std::string file = Slurp(folder_ / kScreenFile);
    // Counting from the end skips the header whatever its length. The file must hold at least the
    // pixels, 1,228,800 bytes for 640x480.
    const ByteSpan pixels = AsBytes(file).last(width_ * height_ * kPixelSize);
    Picture picture{width_, height_, {}};
    picture.rgb.reserve(pixels.size());
    for (size_t offset = 0; offset < pixels.size(); offset += kPixelSize) {
        picture.rgb.insert(picture.rgb.end(), {pixels[offset + 2], pixels[offset + 1], pixels[offset]});
    }
    return picture;
}

}  // namespace vantral
