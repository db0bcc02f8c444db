// Gamepads, through SDL's virtual ones.
#include "core/win32/sdl/gamepad.h"

#include <SDL3/SDL.h>

#include "tests/core/win32/window_fixture.h"

namespace vantral {
namespace {

using testing::ElementsAre;
using testing::FloatNear;
using testing::HasSubstr;
using testing::Pointwise;

class Gamepads : public WindowTest {
protected:
    Gamepads() {
        // Keeps the machine's own controllers out of the slots.
        setenv(SDL_HINT_GAMECONTROLLER_IGNORE_DEVICES_EXCEPT, "0x0000/0x0000", 1);
        // This first poll comes after the hint is set, and shows that slot 0 starts out empty.
        EXPECT_FALSE(PlatformGetGamepadState(0).connected);
    }

    // Attaches a virtual gamepad whose rumble calls are appended to motors, then polls once so
    // that the connection has been handled before the caller goes on.
    SDL_JoystickID Plug(const char* name) {
        SDL_VirtualJoystickDesc description;
        SDL_INIT_INTERFACE(&description);
        description.type = SDL_JOYSTICK_TYPE_GAMEPAD;
        description.naxes = SDL_GAMEPAD_AXIS_COUNT;
        description.name = name;
        description.userdata = &motors;
        description.Rumble = [](void* log, uint16_t low, uint16_t high) {
            static_cast<decltype(motors)*>(log)->emplace_back(low, high);
            return true;
        };
        const SDL_JoystickID id = SDL_AttachVirtualJoystick(&description);
        PlatformGetGamepadState(0);
        return id;
    }

    // Low and high motor strengths in the order they arrived, shared by all pads that Plug
    // attaches.
    std::vector<std::pair<int, int>> motors;
};

// The order follows the axis fields of GamepadState, so expected lists read like its initializers.
std::vector<float> AxesOf(const GamepadState& state) {
    return {state.leftX, state.leftY, state.rightX, state.rightY, state.leftTrigger, state.rightTrigger};
}

GamepadState RoundTrip(const GamepadState& wanted) {
    EXPECT_TRUE(PlatformTestController(wanted));
    return PlatformGetGamepadState(0);
}

TEST_F(Gamepads, TheTestControllerRoundTrips) {
    EXPECT_THAT(AxesOf(RoundTrip({})), testing::Each(0));
    // Out-of-range input is clamped: sticks to -1 and 1, triggers to 0 and 1, so 2 becomes 1 and a
    // trigger at -1 becomes 0.
    EXPECT_THAT(AxesOf(RoundTrip({true, 0, -1, 1, 2, -2, 1, -1})), ElementsAre(-1, 1, 1, -1, 1, 0));
    const GamepadState partial{true, 0, 0.25F, -0.5F, -0.75F, 0.125F, 0.3F, 0.8F};
    // The tolerance covers rounding to SDL's 16-bit axes, where one step is about 3e-5.
    EXPECT_THAT(AxesOf(RoundTrip(partial)), Pointwise(FloatNear(1e-4F), AxesOf(partial)));

    constexpr uint16_t kUnusedBits = 0x0C00;
    // Shifting 0x8000 left once more leaves 0 in 16 bits, which ends the loop.
    for (uint16_t bit = 1; bit != 0; bit <<= 1) {
        EXPECT_EQ(RoundTrip({.buttons = bit}).buttons, bit & ~kUnusedBits);
    }

    // The round trip alone would not notice two mistakes that cancel out.
    RoundTrip({.buttons = kGamepadB, .leftY = 1});
    SDL_Gamepad* gamepad = SDL_GetGamepadFromPlayerIndex(0);
    EXPECT_TRUE(SDL_GetGamepadButton(gamepad, SDL_GAMEPAD_BUTTON_EAST));
    // SDL's vertical axis grows downwards and leftY grows upwards, so 1 must arrive as the
    // minimum.
    EXPECT_EQ(SDL_GetGamepadAxis(gamepad, SDL_GAMEPAD_AXIS_LEFTY), SDL_JOYSTICK_AXIS_MIN);
}

// There are four slots, 0 to 3. A fifth pad waits without a log line until a slot falls free.
TEST_F(Gamepads, KeepTheirSlotsWhileOthersComeAndGo) {
    const SDL_JoystickID first = Plug("First");
    for (const char* name : {"Second", "Third", "Fourth", "Fifth"}) {
        Plug(name);
    }
    EXPECT_THAT(folder.Log(), HasSubstr("controllers: Fourth connected (slot 3)"));
    EXPECT_THAT(folder.Log(), testing::Not(HasSubstr("Fifth")));
    EXPECT_TRUE(PlatformGetGamepadState(3).connected);
    EXPECT_FALSE(PlatformGetGamepadState(4).connected);

    SDL_DetachVirtualJoystick(first);
    // This single poll handles both the removal of First and the move of Fifth into slot 0, so it
    // has to come before the log checks.
    EXPECT_TRUE(PlatformGetGamepadState(0).connected);
    EXPECT_THAT(folder.Log(), HasSubstr("controllers: First disconnected"));
    EXPECT_THAT(folder.Log(), HasSubstr("controllers: Fifth connected (slot 0)"));
}

// Strengths are clamped to 0..1 and scaled to 65535 with the fraction cut: 0.5 gives 32767, and
// 1.2 gives 65535. The calls for empty slot 1 and for slot 4, which does not exist, must leave no
// entry.
TEST_F(Gamepads, RumbleWithinTheMotorsRange) {
    Plug("Rumbler");
    PlatformGamepadRumble(0, 0.5F, 0);
    PlatformGamepadRumble(0, -1, 1.2F);
    PlatformGamepadRumble(1, 1, 1);
    PlatformGamepadRumble(4, 1, 1);
    PlatformGamepadRumble(0, 0, 0);
    EXPECT_THAT(motors, ElementsAre(std::pair(32767, 0), std::pair(0, 65535), std::pair(0, 0)));
}

}  // namespace
}  // namespace vantral
