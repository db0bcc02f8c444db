#include "core/game/runtime/recompiled_game.h"

namespace vantral {

std::optional<RecompiledPlace> RecompiledFunctionAt(uint32_t hostAddress) {
    if (!recompInUse || !recompiledGame.library.Holds(hostAddress)) {
        return std::nullopt;
    }
    const std::vector<RcEntry>& functions = recompiledGame.inHostOrder;
    const auto next = std::ranges::upper_bound(functions, hostAddress, {},
                                               [](const RcEntry& entry) { return AddressOf(entry.fn); });
    if (next == functions.begin()) {
        return std::nullopt;
    }
    const RcEntry& function = *std::prev(next);
    return RecompiledPlace{function.addr, hostAddress - AddressOf(function.fn)};
}

}  // namespace vantral
