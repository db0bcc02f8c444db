// The game's training texts name the keys of its default layout. These rewrite them to name what is bound.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/ui/pad/bindings.h"
#include "core/ui/pad/pad_settings.h"

namespace vantral {

// The controls that the player is using.
struct HintControls {
    bool padInUse = false;
    PadBindings bindings;
    PadMovement movement = PadMovement::kAnalogue;
    std::function<std::optional<int>(Action)> keyForAction;
};

std::string HintButtonName(PadButton button);

// `words` name the action when nothing is bound to it.
std::string HintControlName(const HintControls& controls, Action action, std::string_view words);

// Nothing when the file is not one of the known English texts, or already names the right control.
std::optional<std::string> RewriteTrainingText(std::string_view path, std::string_view content,
                                               const HintControls& controls);

}  // namespace vantral
