/*
 * Checks the rows of the settings pages against the settings they change and the ini file behind
 * them. A row's set writes a value, Restart throws the settings in memory away and loads them
 * again, and the row's get must then give the same value. Other tests put odd values straight into
 * the settings, to see which choice or step a row shows for them.
 */
#include "core/ui/menu/setting_rows.h"

#include <gmock/gmock.h>

#include <limits>

#include "core/platform/ini.h"
#include "core/platform/settings.h"
#include "core/ui/pad/pad_settings.h"
#include "tests/support/game_folder.h"

namespace vantral {
namespace {

class SettingRowsTest : public GameFolderTest {
protected:
    // The settings are reset before they are loaded, so a value that a row failed to write falls
    // back to its default instead of lingering in memory.
    static void Restart() {
        settings = {};
        SettingsLoad();
        LoadControllerSettings();
    }

    // A misspelt label ends the whole test program. The reference points into pages and is good
    // for as long as the fixture lives.
    const SettingRow& Row(std::string_view label) const {
        for (const SettingsPage& page : pages) {
            for (const SettingRow& row : page) {
                if (row.label == label) {
                    return row;
                }
            }
        }
        std::abort();
    }

    const SettingsPages pages = BuildSettings();
};

// The loaders are written apart from the rows, so a wrong key or word shows here.
TEST_F(SettingRowsTest, EveryValueOfEveryRowSurvivesARestart) {
    Restart();
    for (const SettingsPage& page : pages) {
        for (const SettingRow& row : page) {
            const int last = row.IsSlider() ? row.steps : std::ssize(row.choices) - 1;
            // A slider's last step is itself a value, so 24 steps are tried at 0, 6, 12, 18 and
            // 24. A slider needs at least four steps, or the increment is zero and the loop
            // doesn't end.
            for (int value = 0; value <= last; value += row.IsSlider() ? row.steps / 4 : 1) {
                row.set(value);
                Restart();
                EXPECT_EQ(row.get(), value) << row.label;
            }
        }
    }
    // The loop leaves each row at its last value, and these lines check the spelling in the file
    // itself.
    EXPECT_EQ(IniReadString(SettingsFile(), "Display", "RoomCulling"), "0");
    EXPECT_EQ(IniReadString(SettingsFile(), "Input", "MouseLookScale"), "4.000");
    EXPECT_EQ(IniReadString(SettingsFile(), "Gamepad", "Rumble"), "0");
}

TEST_F(SettingRowsTest, AHandEditedValueShowsAsTheNearest) {
    // 105 is as far from 90 as from 120 and goes to the lower one. The largest integer checks that
    // working out the distance doesn't overflow.
    for (const auto& [limit, shown] : {std::pair(100, "90"), {105, "90"}, {106, "120"}, {INT32_MAX, "240"}}) {
        settings.frameRateLimit = limit;
        EXPECT_EQ(Row("FRAME RATE LIMIT").choices[Row("FRAME RATE LIMIT").get()], shown);
    }
    for (const auto& [scale, step] :
         {std::pair(1.0F, 12), {-3.0F, 0}, {5.0F, 24}, {std::numeric_limits<float>::infinity(), 24}}) {
        settings.mouseLookScale = scale;
        EXPECT_EQ(Row("MOUSE-LOOK SPEED").get(), step);
    }
    settings.musicVolume = 97;
    EXPECT_EQ(Row("MUSIC VOLUME").get(), 19);
    EXPECT_EQ(Row("GAMEPAD LOOK").noteFor(0).text, "GAMEPAD LOOK 25%");
}

TEST_F(SettingRowsTest, ResolutionsAreSortedAndLargeEnough) {
    // The 640 by 400 mode is left out, the repeated one is listed once, and the rest are sorted by
    // width and then by height, after DESKTOP at index 0.
    const SettingRow row = ResolutionRow({{1920, 1080}, {640, 400}, {800, 600}, {1920, 1080}, {800, 480}});
    EXPECT_THAT(row.choices, testing::ElementsAre("DESKTOP", "800X480", "800X600", "1920X1080"));
    row.set(2);
    Restart();
    EXPECT_EQ(row.get(), 2);
    // 801 by 600 is in no entry, and unlike the frame rate it isn't moved to the nearest one but
    // shows as DESKTOP.
    settings.resolutionWidth = 801;
    EXPECT_EQ(row.get(), 0);
}

}  // namespace
}  // namespace vantral
