// Brings the settings file of an older Vantral up to date.
#pragma once

#include <string_view>

namespace vantral {

// Runs every migration since the file's SettingsVersion. A new file has version 0 and gets them all.
void SettingsMigrate(std::string_view file);

// Adds what the [Platform] section lacks, commented out.
void SettingsAddPlatformBlock(std::string_view file);

}  // namespace vantral
