#include "recomp/recompiler.h"

#include "common/game_profile.h"
#include "embedded/rc_abi.h"
#include "embedded/rc_gen.h"

namespace vantral {

std::array<InterfaceHeader, 2> InterfaceHeaders() {
    return {{{"rc_abi.h", embedded::rc_abi()}, {"rc_gen.h", embedded::rc_gen()}}};
}

GeneratorConfig GeneratorConfigFor(const GameProfile& profile) {
    const auto hooked = profile.HookedFunctions();
    const auto patchSites = profile.PatchSites();
    return {{hooked.begin(), hooked.end()}, {patchSites.begin(), patchSites.end()}};
}

}  // namespace vantral
