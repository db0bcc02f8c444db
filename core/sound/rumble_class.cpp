/*
 * Derives a sound's rumble class from its file name alone, without regard to folder or case. The
 * first matching prefix decides, and a name that matches none gets kNone.
 */
#include "core/sound/rumble_class.h"

#include <algorithm>
#include <string>

#include "common/text.h"

namespace vantral {
namespace {

struct NamePrefix {
    std::string_view prefix;
    RumbleClass rumbleClass;
};

// Upper case, like the name they are compared with. No prefix here begins with another, so their
// order does not matter; a longer variant of one would have to stand before it.
constexpr NamePrefix prefixTable[] = {
    {"C_SB", RumbleClass::kGunshot},       {"C_LG", RumbleClass::kGunshot},
    {"C_PS", RumbleClass::kGunshot},       {"C_SH", RumbleClass::kGunshot},
    {"C_GRFRAG", RumbleClass::kExplosion}, {"C_GRFLSH", RumbleClass::kExplosion},
    {"C_EX", RumbleClass::kExplosion},     {"BOMB", RumbleClass::kExplosion},
    {"C_WM", RumbleClass::kWound},         {"C_WF", RumbleClass::kWound},
    {"F_GWWAT", RumbleClass::kSplash},     {"F_GWPUD", RumbleClass::kSplash},
    {"F_GRPUD", RumbleClass::kSplash},     {"F_INWAT", RumbleClass::kSplash},
    {"F_OUTWAT", RumbleClass::kSplash},
};

// The sounds of handling a weapon share the prefix of its shots.
bool IsWeaponHandling(std::string_view name) {
    constexpr std::string_view kMarks[] = {"MAG", "SHL", "UPDN", "PUMP"};
    return std::ranges::any_of(kMarks, [&](std::string_view mark) { return Contains(name, mark); });
}

}  // namespace

RumbleClass SoundRumbleClassOfFile(std::string_view path) {
    const std::string name = ToUpper(FileNameOf(path));
    for (const auto& [prefix, rumbleClass] : prefixTable) {
        if (name.starts_with(prefix)) {
            // C_PSMAG.WAV has a gunshot prefix but contains MAG, so it gets kNone. The marks do
            // not affect the other classes.
            const bool handling = rumbleClass == RumbleClass::kGunshot && IsWeaponHandling(name);
            return handling ? RumbleClass::kNone : rumbleClass;
        }
    }
    return RumbleClass::kNone;
}

}  // namespace vantral
