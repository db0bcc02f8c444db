#include "tests/system/harness/player.h"

#include <stdexcept>

#include "common/text.h"

namespace vantral {
namespace {

constexpr const char* kScript = "pad.txt";

bool ReadOnTo(const std::string& text, std::string_view wanted, size_t& position) {
    const size_t found = text.find(wanted, position);
    if (found == std::string::npos) {
        return false;
    }
    // The position moves only on a find, so a poll that comes too early searches the same stretch
    // again. Two waits for the same text need it twice.
    position = found + wanted.size();
    return true;
}

}  // namespace

Player::Player(int width, int height, Variant variant)
    : installation(kStandIn, variant), display(width, height), width_(width), height_(height) {
    SuitEmulation();
    installation.Set("Display", "Movies", "Skip");
    // The music's reports would come between those of the input.
    installation.Set("Audio", "CDMusic", "0");
}

Player::Player(int width, int height, const Installation::Installer& install)
    : installation(install), display(width, height), width_(width), height_(height) {
    SuitEmulation();
}

void Player::SuitEmulation() const {
    installation.UsePlainGraphics();
    installation.Set("Debug", "PadInput", kScript);
    installation.Set("Debug", "LoadProfiler", "0");
    installation.Set("Display", "FrameRateLimit", "30");
}

void Player::Launch(RunOptions options) {
    options.display = &display;
    // This player clicks faster than any person, and never means a double click.
    options.environment["SDL_MOUSE_DOUBLE_CLICK_TIME"] = "0";
    game_.reset();
    game_.emplace(installation, options);
    logRead_ = 0;
    reportRead_ = 0;
}

void Player::Start(RunOptions options) {
    Launch(std::move(options));
    AwaitReport("stand-in: title");
    AwaitLog(FormatToString("swap chain %dx%d", width_, height_));
    // A later wait may thus ask for a line from before the swap chain. The report's position
    // stays, so the next wait for the title needs a new one.
    logRead_ = 0;
}

void Player::Await(const std::function<bool()>& condition, std::string_view what) {
    if (const testing::AssertionResult result = game_->WaitFor(condition); !result) {
        ADD_FAILURE() << "The report:\n" << installation.Report();
        // An exception leaves the whole test, where a fatal assertion would leave only this
        // function.
        throw std::runtime_error("Waiting for " + std::string(what) + ": " + result.message());
    }
}

void Player::AwaitLog(std::string_view text) {
    Await([&] { return ReadOnTo(installation.Log(), text, logRead_); }, text);
}

void Player::AwaitReport(std::string_view text) {
    Await([&] { return ReadOnTo(installation.Report(), text, reportRead_); }, text);
}

void Player::AwaitSetting(std::string_view section, std::string_view key, std::string_view value) {
    Await([&] { return installation.Setting(section, key) == value; }, key);
}

void Player::AwaitColour(Spot spot, Rgb colour) {
    const Spot pixel = OnDisplay(spot);
    Await([&] { return display.Screenshot().At(pixel.x, pixel.y).Near(colour); },
          FormatToString("the colour at %d,%d", spot.x, spot.y));
}

void Player::AwaitPointer(Spot spot) {
    // The space at the end matters: without it a wait for y:16 would be met by y:165.
    const std::string location = FormatToString("x:%d y:%d ", OnDisplay(spot).x, OnDisplay(spot).y);
    Await([&] { return display.Xdotool({"getmouselocation"}).starts_with(location); }, location);
}

void Player::MoveTo(Spot spot) const { display.MoveMouse(OnDisplay(spot).x, OnDisplay(spot).y); }

void Player::Click(Spot spot, int button) const {
    display.Click(OnDisplay(spot).x, OnDisplay(spot).y, button);
}

void Player::Enter(Spot button, std::string_view screen) {
    Click(button);
    AwaitReport("stand-in: " + std::string(screen));
}

void Player::OpenRemap() {
    Enter(kOptionsButton, "options");
    Enter(kRemapEntry, "remap");
}

void Player::Choose(int row, int choice) const {
    Click(ValueBox(row));
    Click({520, 91 + 17 * row + 14 * choice});
}

void Player::Pad(std::string_view lines) {
    // The script gets its real name in one step, so the core cannot read half of it. Its
    // disappearance is the sign that it was taken.
    Spill(installation / "pad.new", lines);
    fs::rename(installation / "pad.new", installation / kScript);
    Await([&] { return !fs::exists(installation / kScript); }, lines);
}

void Player::Tap(const std::string& button) {
    const std::string released = "test input up " + button + "\n";
    const int before = CountOccurrences(installation.Log(), released);
    Pad("tap " + button);
    Await([&] { return CountOccurrences(installation.Log(), released) > before; }, released);
}

// The picture is as high as the display, and centred.
Spot Player::OnDisplay(Spot spot) const {
    // On a 640 x 360 display {300, 220} becomes 320 + (-20 * 360 / 480) = 305 and 220 * 360 / 480
    // = 165. Dividing first would give 0, as these are integers.
    return {width_ / 2 + (spot.x - 320) * height_ / 480, spot.y * height_ / 480};
}

}  // namespace vantral
