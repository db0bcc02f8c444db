// Calls a registered Windows function as the game would.
#pragma once

#include <string_view>

#include "core/game/api_table.h"
#include "core/platform/windows_abi.h"

namespace vantral {

// Every argument takes one word of the stack, so the handler's exact types do not matter.
template <typename Result = uint32_t, typename... Arguments>
Result CallApi(std::string_view dll, std::string_view name, Arguments... arguments) {
    return reinterpret_cast<Result(GAME_API*)(Arguments...)>(FindApi(dll, name))(arguments...);
}

}  // namespace vantral
