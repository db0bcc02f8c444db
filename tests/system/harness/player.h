// Somebody playing the stand-in game, with mouse, keyboard and a scripted controller.
#pragma once

#include <optional>

#include "tests/system/harness/installation.h"

namespace vantral {

// A point in the game's 640 x 480 picture.
struct Spot {
    int x, y;

    bool operator==(const Spot&) const = default;
};

// The buttons of the stand-in's title screen.
constexpr Spot kPlayButton{300, 220};
constexpr Spot kPlanningButton{300, 260};
constexpr Spot kMultiplayerButton{300, 300};
constexpr Spot kOptionsButton{300, 340};

// Of Options, its ADVANCED panel and REMAP CONTROLS.
constexpr Spot kAdvancedEntry{60, 372};
constexpr Spot kBack{40, 440};
constexpr Spot kRemapEntry{100, 320};
constexpr Spot kAccept{60, 376};
constexpr Spot kGamepadPage{392, 434};

constexpr Spot ValueBox(int row) { return {575, 75 + 17 * row}; }
constexpr Spot RemapPage(int page) { return {60, 97 + 30 * page}; }
constexpr Spot RemapRow(int row) { return {200, 96 + 23 * row}; }

// Whatever waits throws when the game ends or stalls first, which fails the test.
class Player {
public:
    explicit Player(int width = 640, int height = 480, Variant variant = Variant::kRainbowSix);

    // On an installation that has no settings but those for playing under emulation.
    Player(int width, int height, const Installation::Installer& install);

    // Starts the game, or starts it again, and waits for its title screen.
    void Start(RunOptions options = {});
    // The same without the wait.
    void Launch(RunOptions options);

    void Await(const std::function<bool()>& condition, std::string_view what);
    // Each of these two reads on from where it last stopped.
    void AwaitLog(std::string_view text);
    void AwaitReport(std::string_view text);
    void AwaitSetting(std::string_view section, std::string_view key, std::string_view value);
    void AwaitColour(Spot spot, Rgb colour);
    void AwaitPointer(Spot spot);
    // Gives the exit code.
    int AwaitExit() { return game_->Wait(); }

    pid_t ProcessId() { return game_->Process().Id(); }

    void MoveTo(Spot spot) const;
    void Click(Spot spot, int button = 1) const;
    // Clicks a button that leads to the screen of that name.
    void Enter(Spot button, std::string_view screen);
    // From the title screen.
    void OpenRemap();
    // In the ADVANCED panel.
    void Choose(int row, int choice) const;

    // Lines of a controller script; it returns when the core has taken them.
    void Pad(std::string_view lines);
    // Returns when the button is up again.
    void Tap(const std::string& button);

    const Installation installation;
    const VirtualDisplay display;

private:
    void SuitEmulation() const;
    [[nodiscard]] Spot OnDisplay(Spot spot) const;

    int width_;
    int height_;
    size_t logRead_ = 0;
    size_t reportRead_ = 0;
    std::optional<RunningGame> game_;
};

}  // namespace vantral
