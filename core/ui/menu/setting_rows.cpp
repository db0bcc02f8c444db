/*
 * Builds the rows through which the menu shows and changes settings. In a row, get turns the live
 * value into a choice index or slider step, and set turns an index back into a value and stores
 * it. Small factories make the common shapes, and wrappers such as WithEffect add to them. The
 * callbacks refer to the live settings instead of copying them, so a row shows changes made
 * elsewhere, and the settings must outlive it.
 */
#include "core/ui/menu/setting_rows.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/text.h"
#include "core/graphics/context/gpu_context.h"
#include "core/platform/clock.h"
#include "core/platform/ini.h"
#include "core/platform/log.h"
#include "core/platform/settings.h"
#include "core/ui/menu/geometry.h"
#include "core/ui/pad/pad_settings.h"
#include "core/win32/gamewindow/game_window.h"
#include "core/win32/sdl/display.h"

namespace vantral {
namespace {

using Choices = std::vector<std::string>;

// The set callbacks copy these pointers, not the text, so both must name strings that outlive the
// rows, as literals do.
struct IniKey {
    const char* section;
    const char* name;
};

constexpr const char* kDisplay = "Display";
constexpr const char* kInput = "Input";
constexpr const char* kFromNextMission = "FROM THE NEXT MISSION";

// Values for NumberRow, matched by position with the labels in GeneralPage and ControlsPage. The
// callbacks keep a span over the array, so it must outlive the rows; a local array would not.
constexpr int frameRateLimits[] = {0, 30, 60, 75, 90, 120, 144, 165, 240};
constexpr int msaaLevels[] = {0, 2, 4, 8};
constexpr int anisotropyLevels[] = {0, 1, 2, 4, 8, 16};
constexpr int smoothingLevels[] = {0, 1, 2};

constexpr int kVolumeSteps = 20;
constexpr int kPercentPerVolumeStep = 100 / kVolumeSteps;

// A speed doubles every six steps, and is 100% in the middle.
constexpr int kSpeedSteps = 24;
// Step 12 is the middle, so the slider runs from 2^(-12/6) = 0.25 to 2^(12/6) = 4, that is from
// 25% to 400%.
constexpr int kNormalSpeedStep = kSpeedSteps / 2;
constexpr float kStepsPerDoubling = 6;
constexpr float kSlowestSpeed = 0.01F;
constexpr float kFastestSpeed = 100;

Choices OffOn() { return {"DISABLED", "ENABLED"}; }
Choices OffLowHigh() { return {"DISABLED", "LOW", "HIGH"}; }

void WriteSettingIni(IniKey key, std::string_view value) {
    IniWriteString(SettingsFile(), key.section, key.name, value);
}

void Store(int& field, IniKey key, int value) {
    field = value;
    WriteSettingIni(key, std::to_string(value));
}

void ResizeGameWindow() {
    if (HWND window = CooperativeWindow()) {
        SizeGameWindow(window, {kMenuWidth, kMenuHeight});
    }
}

SettingRow ChoiceRow(std::string_view label, Choices choices, std::function<int()> get,
                     std::function<void(int)> set) {
    return {.label = label, .choices = std::move(choices), .get = std::move(get), .set = std::move(set)};
}

// Any value but 0 shows as the second choice; picking a choice stores exactly 0 or 1.
SettingRow SwitchRow(std::string_view label, int& field, IniKey key, Choices choices = OffOn()) {
    return ChoiceRow(
        label, std::move(choices), [&field] { return field != 0; },
        [&field, key](int index) { Store(field, key, index); });
}

// Only shows the nearest value and leaves the field alone until the player picks one: a frame rate
// limit of 100 appears as 90 but stays 100.
SettingRow NumberRow(std::string_view label, int& field, IniKey key, Choices choices,
                     std::span<const int> values) {
    return ChoiceRow(
        label, std::move(choices), [&field, values] { return NearestValueIndex(values, field); },
        [&field, key, values](int index) { Store(field, key, values[index]); });
}

// The enum must count up from 0 in the order of the choices, because the index is cast to it and
// back. The words, in the same order, are what the file gets.
template <typename Enum>
SettingRow WordRow(std::string_view label, Enum& field, IniKey key, Choices choices, const Choices& words) {
    return ChoiceRow(
        label, std::move(choices), [&field] { return static_cast<int>(field); },
        [&field, key, words](int index) {
            field = static_cast<Enum>(index);
            WriteSettingIni(key, words[index]);
        });
}

SettingRow SliderRow(std::string_view label, int steps, std::function<int()> get,
                     std::function<void(int)> set, int (*percent)(int value)) {
    return {.label = label,
            .steps = steps,
            .get = std::move(get),
            .set = std::move(set),
            .noteFor = [=](int value) {
                return SettingNote{std::string(label) + FormatToString(" %d%%", percent(value))};
            }};
}

float SpeedOfStep(int step) {
    return std::exp2(static_cast<float>(step - kNormalSpeedStep) / kStepsPerDoubling);
}

// Inverse of SpeedOfStep, to the nearest step: 1.5 is 0.585 doublings or 3.51 steps, so step 16.
// The first limits keep zero away from the logarithm, which would give minus infinity; the clamp
// then brings far values onto the slider, as 100 gives 52 and ends at 24.
int StepOfSpeed(float speed) {
    const float doublings = std::log2(std::fmin(std::fmax(speed, kSlowestSpeed), kFastestSpeed));
    return std::clamp<int>(kNormalSpeedStep + std::lround(kStepsPerDoubling * doublings), 0, kSpeedSteps);
}

// A speed between two steps keeps its exact value until the slider is moved. The percentage comes
// from the step, so step 13 reads 112%.
SettingRow SpeedRow(std::string_view label, const float& speed, void (*setSpeed)(float speed)) {
    return SliderRow(
        label, kSpeedSteps, [&speed] { return StepOfSpeed(speed); },
        [=](int step) { setSpeed(SpeedOfStep(step)); },
        [](int step) -> int { return std::lround(100 * SpeedOfStep(step)); });
}

// The old set runs first, so the effect finds the new value already stored.
SettingRow WithEffect(void (*effect)(), SettingRow row) {
    row.set = [effect, set = std::move(row.set)](int index) {
        set(index);
        effect();
    };
    return row;
}

// Asks at every call, so the row follows the WIDESCREEN switch without being rebuilt.
SettingRow OnlyInWidescreen(SettingRow row) {
    row.enabled = [] { return settings.widescreen != 0; };
    return row;
}

SettingRow CharacterDetailRow() {
    SettingRow row = SwitchRow("CHARACTER DETAIL", settings.disableLod, {kDisplay, "DisableLOD"},
                               {"ORIGINAL LOD", "ALWAYS FULL"});
    row.noteFor = [](int) { return SettingNote{kFromNextMission}; };
    return row;
}

// Without room culling switched off as well, distant rooms would stay hidden.
void SetDrawDistance(int unlimited) {
    settings.drawDistance = unlimited != 0 ? kDrawDistanceUnlimited : kDrawDistanceOriginal;
    WriteSettingIni({kDisplay, "DrawDistance"}, unlimited != 0 ? "Unlimited" : "Original");
    // The index is turned round: UNLIMITED, 1, stores 0 and ORIGINAL, 0, stores 1.
    Store(settings.roomCulling, {kDisplay, "RoomCulling"}, 1 - unlimited);
}

// Any distance of zero or more shows as UNLIMITED, a negative one as ORIGINAL.
SettingRow DrawDistanceRow() {
    SettingRow row = ChoiceRow(
        "DRAW DISTANCE", {"ORIGINAL", "UNLIMITED"}, [] { return settings.drawDistance >= 0; },
        SetDrawDistance);
    row.noteFor = [](int unlimited) {
        return SettingNote{unlimited != 0 ? "UNLIMITED MAY SHOW VISUAL GLITCHES" : kFromNextMission, true};
    };
    return row;
}

SettingRow MoviesRow() {
    SettingRow row =
        WordRow("MOVIES", settings.movies, {kDisplay, "Movies"}, {"ORIGINAL", "FULL", "STRETCH", "SKIP"},
                {"Original", "Full", "Stretch", "Skip"});
    row.noteFor = [](int index) {
        const bool skip = static_cast<MovieMode>(index) == MovieMode::kSkip;
        return SettingNote{skip ? "SKIPS THE FILMS BEFORE THE TITLE SCREEN" : "", true};
    };
    return row;
}

SettingRow MusicVolumeRow() {
    return SliderRow(
        "MUSIC VOLUME", kVolumeSteps,
        [] {
            // Half a step is added to round to the nearest: 47 gives 49 / 5 = 9, 48 gives 50 / 5 =
            // 10. The clamp keeps a value above 100 on the slider.
            const int nearest = (settings.musicVolume + kPercentPerVolumeStep / 2) / kPercentPerVolumeStep;
            return std::clamp(nearest, 0, kVolumeSteps);
        },
        [](int step) {
            Store(settings.musicVolume, {"Audio", "MusicVolume"}, step * kPercentPerVolumeStep);
        },
        [](int step) { return step * kPercentPerVolumeStep; });
}

SettingsPage GeneralPage() {
    return {
        WithEffect(ResizeGameWindow,
                   SwitchRow("DISPLAY", settings.windowed, {kDisplay, "Windowed"}, {"BORDERLESS", "WINDOW"})),
        SwitchRow("VSYNC", settings.vsync, {kDisplay, "VSync"}),
        NumberRow("FRAME RATE LIMIT", settings.frameRateLimit, {kDisplay, "FrameRateLimit"},
                  {"DISABLED", "30", "60", "75", "90", "120", "144", "165", "240"}, frameRateLimits),
        SwitchRow("SHOW FPS", settings.showFps, {kDisplay, "ShowFPS"}),
        SwitchRow("WIDESCREEN", settings.widescreen, {kDisplay, "Widescreen"}),
        OnlyInWidescreen(SwitchRow("FULL-SCREEN 3D", settings.fullScreen3D, {kDisplay, "FullScreen3D"})),
        OnlyInWidescreen(WordRow("HUD POSITION", settings.hudPosition, {"HUD", "Position"},
                                 {"MIDDLE", "BOTTOM LEFT", "BOTTOM RIGHT", "HIDDEN"},
                                 {"Middle", "BottomLeft", "BottomRight", "Hidden"})),
        OnlyInWidescreen(WordRow("HUD SCALE", settings.hudScale, {"HUD", "Scale"},
                                 {"LARGE", "MEDIUM", "SMALL"}, {"Large", "Medium", "Small"})),
        WithEffect([] { gpuContext.DropViewTarget(); },
                   NumberRow("ANTI-ALIASING", settings.msaa, {kDisplay, "MSAA"},
                             {"DISABLED", "MSAA 2X", "MSAA 4X", "MSAA 8X"}, msaaLevels)),
        NumberRow("TEXTURE FILTERING", settings.anisotropicFiltering, {kDisplay, "AnisotropicFiltering"},
                  {"ORIGINAL", "TRILINEAR", "2X ANISO", "4X ANISO", "8X ANISO", "16X ANISO"},
                  anisotropyLevels),
        CharacterDetailRow(),
        DrawDistanceRow(),
        SwitchRow("SKY", settings.skyDome, {kDisplay, "SkyDome"}, {"ORIGINAL", "DOME"}),
        SwitchRow("WATER", settings.waterShader, {kDisplay, "WaterShader"}, {"ORIGINAL", "SHADER"}),
        MoviesRow(),
        SwitchRow("ALT. ASSETS", settings.useAlternativeAssets, {"Mods", "UseAlternativeAssets"}),
        MusicVolumeRow(),
    };
}

// Three decimals still lead back to the same step: 13 is written as 1.122, which StepOfSpeed reads
// as 13.
void SetMouseLookScale(float scale) {
    settings.mouseLookScale = scale;
    WriteSettingIni({kInput, "MouseLookScale"}, FormatToString("%.3f", scale));
}

// The gamepad rows read through the reference but change values through the pad's own setters, not
// Store. The callbacks outlive this function; capturing pad by reference still names the settings
// object, not a local. In the rumble row ENABLED comes first, so index 0 means on.
SettingsPage ControlsPage() {
    const PadSettings& pad = CurrentPadSettings();
    return {
        SpeedRow("MOUSE-LOOK SPEED", settings.mouseLookScale, SetMouseLookScale),
        SwitchRow("RAW MOUSE INPUT", settings.rawMouse, {kInput, "RawMouse"}),
        NumberRow("MOUSE SMOOTHING", settings.mouseSmoothing, {kInput, "MouseSmoothing"}, OffLowHigh(),
                  smoothingLevels),
        SpeedRow("GAMEPAD LOOK", pad.lookSpeed, SetPadLookSpeed),
        ChoiceRow(
            "GAMEPAD Y-AXIS", {"NORMAL", "INVERTED"}, [&pad] { return pad.invertLook; }, SetPadInvertLook),
        ChoiceRow(
            "STICK SMOOTHING", OffLowHigh(), [&pad] { return pad.smoothing; }, SetPadStickSmoothing),
        ChoiceRow(
            "GAMEPAD MOVEMENT", {"ALWAYS RUN", "ANALOGUE"}, [&pad] { return static_cast<int>(pad.movement); },
            [](int index) { SetPadMovement(static_cast<PadMovement>(index)); }),
        ChoiceRow(
            "GAMEPAD RUMBLE", {"ENABLED", "DISABLED"}, [&pad] { return !pad.rumble; },
            [](int index) { SetPadRumble(index == 0); }),
    };
}

// The empty size is the desktop's.
void SetResolution(Size size) {
    const bool desktop = size == Size{};
    const std::string text = desktop ? "Desktop" : FormatToString("%dx%d", size.width, size.height);
    settings.resolutionWidth = size.width;
    settings.resolutionHeight = size.height;
    WriteSettingIni({kDisplay, "Resolution"}, text);
    LogPrintf("menu: resolution %s", ToLower(text).c_str());
    if (settings.windowed != 0) {
        ResizeGameWindow();
    }
}

}  // namespace

SettingsPages BuildSettings() { return {GeneralPage(), ControlsPage()}; }

// Sorting by width, then height, puts equal sizes side by side, so comparing with the last one
// kept drops the repeats: 1920x1080, 1600x900, 1920x1080 becomes DESKTOP, 1600X900, 1920X1080,
// provided the menu fits in them. Sizes and choices grow together, so one index serves both.
SettingRow ResolutionRow(std::vector<Size> displayModes) {
    std::erase_if(displayModes,
                  [](Size mode) { return mode.width < kMenuWidth || mode.height < kMenuHeight; });
    std::ranges::sort(displayModes, {}, [](Size mode) { return std::pair(mode.width, mode.height); });
    std::vector<Size> sizes = {Size{}};
    Choices choices = {"DESKTOP"};
    for (const Size mode : displayModes) {
        if (mode != sizes.back()) {
            sizes.push_back(mode);
            choices.push_back(FormatToString("%dX%d", mode.width, mode.height));
        }
    }
    return ChoiceRow(
        {}, std::move(choices),
        [sizes] {
            const auto current =
                std::ranges::find(sizes, Size{settings.resolutionWidth, settings.resolutionHeight});
            // A stored size that is not in the list, say from another display, shows as DESKTOP.
            return current == sizes.end() ? 0 : current - sizes.begin();
        },
        [sizes](int index) { SetResolution(sizes[index]); });
}

std::vector<Size> ListDisplayModes() {
    const uint64_t start = ClockMicros();
    std::vector<Size> modes = PlatformListDisplayModes();
    LogPrintf("timing: the display's %zu modes listed in %.0f ms", modes.size(),
              (ClockMicros() - start) / 1000.0);
    return modes;
}

// The first of two equally near values wins: 3 among 0, 2, 4, 8 gives index 1. Subtracting in 64
// bits keeps distant ints from overflowing. An empty span gives 0, which is no valid index then.
int NearestValueIndex(std::span<const int> values, int value) {
    const auto distance = [value](int candidate) { return std::abs(int64_t{candidate} - value); };
    return std::ranges::min_element(values, {}, distance) - values.begin();
}

}  // namespace vantral
