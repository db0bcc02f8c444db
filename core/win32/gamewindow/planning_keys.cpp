/*
 * Turns a modern key, right button or wheel message into the classic key that the planning screen
 * knows. ClassicKeyFor finds the counterpart, and ReplacePlanningKey posts it only while that
 * screen is shown and the preset is not the classic one.
 */
#include "core/win32/gamewindow/planning_keys.h"

#include <optional>

#include "core/platform/clock.h"
#include "core/win32/gamewindow/listeners.h"
#include "core/win32/gamewindow/synthetic_input.h"
#include "core/win32/sdl/virtual_keys.h"

namespace vantral {
namespace {

struct PlanningKey {
    uint32_t modern;
    int classic;
};

constexpr PlanningKey planningKeys[] = {
    {kVkTab, 'S'},   {'A', kVkLeft}, {'D', kVkRight},       {'W', kVkUp},           {'S', kVkDown},
    {'Q', kVkPrior}, {'E', kVkNext}, {'F', kVkLeftBracket}, {'G', kVkRightBracket},
};

constexpr uint32_t kHoldPerNotchMillis = 250;
constexpr uint32_t kPresetCheckMillis = 500;

// Recognising the preset compares the game's whole key map, which is too much for every message.
bool ModernKeysInUse() {
    static std::optional<uint32_t> lastCheck;
    static bool modern = false;
    const uint32_t now = ClockMillis();
    // The unsigned difference stays right when the millisecond clock wraps round.
    if (!lastCheck || now - *lastCheck > kPresetCheckMillis) {
        lastCheck = now;
        modern = !windowInputListener->ClassicKeyPresetInUse();
    }
    return modern;
}

std::optional<int> ClassicKeyFor(const Msg& msg) {
    if (msg.message == kWmMouseWheel) {
        return SignedHighWord(msg.wParam) > 0 ? kVkHome : kVkEnd;
    }
    if (msg.message == kWmRButtonDown || msg.message == kWmRButtonUp) {
        return kVkDelete;
    }
    // Keys posted by PostGameKey carry the synthetic flag and are left alone. Otherwise the S
    // posted for Tab would come back here and turn into Down.
    if ((msg.message == kWmKeyDown || msg.message == kWmKeyUp) && (msg.lParam & kKeySynthetic) == 0) {
        for (const PlanningKey& key : planningKeys) {
            if (key.modern == msg.wParam) {
                return key.classic;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

bool ReplacePlanningKey(const Msg& msg) {
    const std::optional<int> classic = ClassicKeyFor(msg);
    if (!classic || !windowInputListener->GamePlanningScreenShown() || !ModernKeysInUse()) {
        return false;
    }
    // A wheel notch has no release, so its key is held for a set time: three quick notches up hold
    // Home for 750 ms.
    if (msg.message == kWmMouseWheel) {
        PressGameKeyFor(*classic, kHoldPerNotchMillis, ClockMillis());
    } else {
        PostGameKey(*classic, msg.message == kWmKeyDown || msg.message == kWmRButtonDown);
    }
    return true;
}

}  // namespace vantral
