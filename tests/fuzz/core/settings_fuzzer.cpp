// Vantral.ini, migrated and read as at start-up.
#include "core/platform/settings.h"

#include <cmath>

#include "tests/fuzz/core/game_file.h"
#include "tests/fuzz/fuzzer.h"

namespace vantral {

void Fuzz(ByteSpan input) {
    GameFileOf("Vantral.ini", input);
    SettingsLoad();
    Require(settings.windowScale >= 1 && std::isfinite(settings.mouseLookScale));
}

}  // namespace vantral
