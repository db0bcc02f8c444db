// The key tables.
#include "core/win32/sdl/keyboard.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include "core/win32/sdl/virtual_keys.h"

namespace vantral {
namespace {

// Linux numbers the keys of the original PC keyboard by their set-1 codes.
TEST(Keyboard, ScanCodesAgreeWithTheKernels) {
    // Each row lists keys whose codes follow one another, beginning with the code given. The last
    // row starts at the backslash because left shift sits between it and the grave accent.
    const std::pair<std::string_view, int> rows[] = {{"1234567890-=", KEY_1},
                                                     {"QWERTYUIOP[]", KEY_Q},
                                                     {"ASDFGHJKL;'`", KEY_A},
                                                     {"\\ZXCVBNM,./", KEY_BACKSLASH}};
    for (auto [legends, code] : rows) {
        for (const char legend : legends) {
            // The structured binding is a copy, so counting code up leaves the table alone.
            EXPECT_EQ(PlatformGetKeyNameText({static_cast<uint8_t>(code++)}), std::string(1, legend));
        }
    }
    // Several virtual keys may share a scan code: numpad 7 and Home both give KEY_KP7, since the
    // extended flag is not part of the result. Mouse buttons and 0 have no scan code and give 0.
    const std::pair<int, int> virtualKeys[] = {
        {'W', KEY_W},
        {kVkSemicolon, KEY_SEMICOLON},
        {kVkNonUsBackslash, KEY_102ND},
        {kVkF10, KEY_F10},
        {kVkF11, KEY_F11},
        {kVkNumpad0 + 7, KEY_KP7},
        {kVkHome, KEY_KP7},
        {kVkClear, KEY_KP5},
        {kVkShift, KEY_LEFTSHIFT},
        {kVkRShift, KEY_RIGHTSHIFT},
        {kVkRMenu, KEY_LEFTALT},
        {kVkLButton, 0},
        {0, 0},
    };
    for (const auto& [virtualKey, code] : virtualKeys) {
        EXPECT_EQ(PlatformVirtualKeyToScanCode(virtualKey), code) << virtualKey;
    }
}

// One code can name two keys: KEY_NUMLOCK is Pause without the flag and Num Lock with it. A pair
// that names no key gives nullopt.
TEST(Keyboard, TheExtendedFlagTellsNamesApart) {
    EXPECT_EQ(PlatformGetKeyNameText({KEY_KP4}), "Num 4");
    EXPECT_EQ(PlatformGetKeyNameText({KEY_KP4, true}), "Left");
    EXPECT_EQ(PlatformGetKeyNameText({KEY_NUMLOCK}), "Pause");
    EXPECT_EQ(PlatformGetKeyNameText({KEY_NUMLOCK, true}), "Num Lock");
    EXPECT_EQ(PlatformGetKeyNameText({KEY_SCROLLLOCK, true}), "Break");
    EXPECT_EQ(PlatformGetKeyNameText({KEY_A, true}), std::nullopt);
    EXPECT_EQ(PlatformGetKeyNameText({}), std::nullopt);
}

// Num Lock chooses between digit and navigation key; the plus key stays kVkAdd without it.
TEST(Keyboard, TheKeypadFollowsNumLock) {
    EXPECT_EQ(SdlScancodeToVirtualKey(SDL_SCANCODE_KP_4, SDL_KMOD_NUM), kVkNumpad0 + 4);
    EXPECT_EQ(SdlScancodeToVirtualKey(SDL_SCANCODE_KP_4, SDL_KMOD_NONE), kVkLeft);
    EXPECT_EQ(SdlScancodeToVirtualKey(SDL_SCANCODE_KP_PLUS, SDL_KMOD_NONE), kVkAdd);
}

}  // namespace
}  // namespace vantral
