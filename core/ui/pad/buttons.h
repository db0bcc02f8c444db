// A controller as the game's controls see it: twenty buttons, among them the triggers and the four
// directions of the left stick, and two sticks.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>

namespace vantral {

enum class PadButton {
    kA,
    kB,
    kX,
    kY,
    kLeftBumper,
    kRightBumper,
    kLeftTrigger,
    kRightTrigger,
    kBack,
    kLeftStickPress,
    kRightStickPress,
    kDPadUp,
    kDPadDown,
    kDPadLeft,
    kDPadRight,
    kLeftStickUp,
    kLeftStickDown,
    kLeftStickLeft,
    kLeftStickRight,
    kStart,
};

// Every button but Start can be bound.
constexpr size_t kBindableButtonCount = static_cast<size_t>(PadButton::kStart);

constexpr auto bindableButtons = [] {
    std::array<PadButton, kBindableButtonCount> buttons{};
    for (size_t index = 0; index < buttons.size(); ++index) {
        buttons[index] = static_cast<PadButton>(index);
    }
    return buttons;
}();

// One value for each bindable button.
template <typename Value>
struct PerButton {
    std::array<Value, kBindableButtonCount> values{};

    constexpr Value& operator[](PadButton button) { return values[static_cast<size_t>(button)]; }
    constexpr const Value& operator[](PadButton button) const { return values[static_cast<size_t>(button)]; }
    bool operator==(const PerButton&) const = default;
};

// Each axis runs from -1 to 1, with y positive upwards.
struct Stick {
    float x = 0;
    float y = 0;

    bool Moved() const { return x != 0 || y != 0; }
};

struct PadState {
    bool connected = false;
    std::bitset<kBindableButtonCount + 1> pressed;
    Stick leftStick;
    Stick rightStick;

    bool Pressed(PadButton button) const { return pressed[static_cast<size_t>(button)]; }
    void Set(PadButton button, bool down) { pressed[static_cast<size_t>(button)] = down; }
};

// The latest reading and the one before it.
struct PadInput {
    PadState now;
    PadState before;

    bool Pressed(PadButton button) const { return now.Pressed(button); }
    bool NewlyPressed(PadButton button) const { return now.Pressed(button) && !before.Pressed(button); }
    bool AnyNewlyPressed() const { return (now.pressed & ~before.pressed).any(); }
};

}  // namespace vantral
