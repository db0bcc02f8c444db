// The sections of Vantral.ini that hold the controller's settings, its bindings and the custom keys.
#include "core/platform/ini.h"
#include "core/ui/keys/key_presets.h"
#include "core/ui/pad/binding_store.h"
#include "core/ui/pad/pad_settings.h"
#include "tests/fuzz/core/game_file.h"
#include "tests/fuzz/fuzzer.h"

namespace vantral {

void Fuzz(ByteSpan input) {
    const std::string file = GameFileOf("Vantral.ini", input);
    ReadCustomExtraKeys();
    ParseKeyTable(IniReadString(file, kKeyboardSection, "CustomKeys"));
    LoadControllerSettings();
    LoadCustomPreset();
    Require(CurrentPadSettings().lookSpeed > 0);
}

}  // namespace vantral
