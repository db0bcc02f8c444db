// The player's settings, from Vantral.ini in the game folder.
#pragma once

#include <string>
#include <string_view>

namespace vantral {

enum class HudPosition { kMiddle, kLeft, kRight, kHidden };
enum class HudScale { kLarge, kMedium, kSmall };
enum class MovieMode { kOriginal, kFull, kStretch, kSkip };

constexpr float kDrawDistanceOriginal = -1;
constexpr float kDrawDistanceUnlimited = 0;

// The initial values are the defaults. Switches are ints because the file's number is kept as it stands.
struct Settings {
    int windowed = 0;
    int windowScale = 2;
    int vsync = 1;
    int smoothUpscale = 1;
    int stretch = 0;
    int widescreen = 1;
    int frameRateLimit = 0;  // 0 for none.
    int disableLod = 1;
    int fullScreen3D = 1;
    HudPosition hudPosition = HudPosition::kMiddle;
    HudScale hudScale = HudScale::kMedium;
    int vertexFog = 1;
    int msaa = 2;
    int anisotropicFiltering = 16;
    int showFps = 0;
    int resolutionWidth = 0;  // 0 for the desktop's.
    int resolutionHeight = 0;
    int cdMusic = 1;
    int musicVolume = 100;
    int useAlternativeAssets = 0;
    MovieMode movies = MovieMode::kFull;
    int roomCulling = 1;
    float drawDistance = kDrawDistanceOriginal;
    int waterShader = 1;
    int skyDome = 1;
    int rawMouse = 1;
    int mouseSmoothing = 0;
    int mouseLookRaw = 1;
    float mouseLookScale = 1;
    int fpuSinglePrecision = 1;
    int logLevel = 1;
};

// Filled at start-up. Afterwards only the options screen changes it, so it is read at each use.
inline Settings settings;

// The Windows path of Vantral.ini.
std::string SettingsFile();

// Fills `settings`, migrates an older file, and writes every missing key back with its default.
void SettingsLoad();

// The key's text. A missing key is written with the fallback, so that the player finds it in the file.
std::string SettingsReadOrAdd(std::string_view section, std::string_view key, std::string_view fallback);

// The same, reduced to the lower-case letters and digits that stand before any comment.
std::string SettingsReadChoice(std::string_view section, std::string_view key, std::string_view fallback);

}  // namespace vantral
