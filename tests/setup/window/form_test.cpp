/*
 * Tests the setup window's logic without drawing anything: the form, its text fields, text
 * wrapping, the log's scrolling and the thread that runs an install. The form tests put files into
 * scratch folders, let the form look at them, and check which widgets are enabled or ticked and
 * what request StartBuild gives. The widget tests pass in a made-up font width, so expected
 * positions can be worked out by hand.
 */
#include "setup/window/form.h"

#include <pthread.h>

#include <cstdlib>

#include "setup/window/install_thread.h"
#include "tests/setup/support/setup_fixture.h"

namespace vantral {
namespace {

using Form = SetupTest;
using testing::ElementsAre;

// Every byte is ten units wide.
float Monospaced(std::string_view text) { return 10 * static_cast<float>(text.size()); }

TEST_F(Form, StartsWithTheDesktopsFoldersOrTheCommandLines) {
    Spill(game + "rainbowsix.exe", "");
    setenv("HOME", "/home/player", 1);
    // An empty XDG_DATA_HOME has to count as unset, so the default below HOME is expected.
    setenv("XDG_DATA_HOME", "", 1);
    unsetenv("APPIMAGE");
    EXPECT_EQ(SetupForm({}, game, true).destination.Text(), "/home/player/.local/share/Vantral");
    EXPECT_EQ(SetupForm({}, game, true).source.Text(), game);
    // The CD folder holds no game here, so it isn't offered as the source.
    EXPECT_EQ(SetupForm({}, cd, true).source.Text(), "");

    setenv("XDG_DATA_HOME", "/data", 1);
    // The AppImage lies in the game's folder, and that folder becomes the source although the form
    // is given the CD's.
    setenv("APPIMAGE", (game + "Setup.AppImage").c_str(), 1);
    SetupForm form({.destination = "/games", .migrateSaves = true}, cd, false);
    EXPECT_EQ(form.log.back().kind, LogKind::kError);
    // Compares whole requests, so fields that aren't listed must have their defaults.
    EXPECT_TRUE(form.StartBuild() == (InstallRequest{game, "/games", "/data/Vantral", "", "english"}));
    // The environment belongs to the whole process, so a later test would otherwise still see this
    // AppImage.
    unsetenv("APPIMAGE");
}

TEST_F(Form, OffersWhatTheFoldersHold) {
    WriteTree(game,
              FilesNamed({"data/text/interface/french/a", "data/plan/M01.pln", "data/save/deep/a.CMP"}));
    WriteTree(cd, FilesNamed({"FRENCH/RainbowSixMP.exe", "data/save/a.mpc"}));
    SetupForm form({.source = game, .migrateSaves = true, .migratePlans = true}, "", true);
    EXPECT_STREQ(form.language->name, "french");
    // The save counts although it lies in a subfolder and its extension is in capitals. The plan,
    // which holds just its own name, isn't offered, even though the request asked for plans.
    EXPECT_TRUE(form.migrateSaves.ticked);
    EXPECT_FALSE(form.migratePlans.ticked || form.IsEnabled(Widget::kMigratePlans));
    EXPECT_FALSE(form.IsEnabled(Widget::kInstallEagleWatch));

    form.eagleWatchFolder.Insert(cd);
    form.RefreshSourceState(false);
    EXPECT_STREQ(form.EagleWatchStatus(), "Eagle Watch CD found.");
    EXPECT_TRUE(form.installEagleWatch.ticked && form.IsEnabled(Widget::kEwMigrateSaves));

    // The player's own choice stands until Eagle Watch turns up somewhere else.
    form.installEagleWatch.ticked = false;
    form.RefreshSourceState(false);
    EXPECT_FALSE(form.installEagleWatch.ticked || form.IsEnabled(Widget::kEwMigrateSaves));
    // Now the game's own folder holds Eagle Watch, so its box is ticked again. The new plan names
    // mp05.map and is offered for Eagle Watch only.
    WriteTree(game,
              {{"RainbowSixMP.exe", ""}, {"data/map/mp01/a", ""}, {"data/plan/deep/x.pln", "mp05.map"}});
    form.RefreshSourceState(true);
    EXPECT_TRUE(form.installEagleWatch.ticked && form.IsEnabled(Widget::kEwMigratePlans));
    EXPECT_FALSE(form.IsEnabled(Widget::kMigratePlans) || form.IsEnabled(Widget::kEwMigrateSaves));
    EXPECT_FALSE(form.IsEnabled(Widget::kEagleWatchFolder) || form.IsEnabled(Widget::kLanguage));

    const InstallRequest request = form.StartBuild();
    EXPECT_TRUE(request.installEagleWatch && request.migrateSaves && !request.mayCreateDestination);
    // The joined string is empty only if both are.
    EXPECT_EQ(request.eagleWatchSource + request.language, "");
}

TEST_F(Form, IsLockedDuringAnInstallAndAfterItsSuccess) {
    SetupForm form({}, "", true);
    const auto enabled = [&form] {
        return std::ranges::count_if(widgetTable,
                                     [&](const auto& info) { return form.IsEnabled(info.widget); });
    };
    // Counted before the build, to show that a failed one gives back as many widgets as there
    // were.
    const auto atFirst = enabled();
    form.StartBuild();
    EXPECT_EQ(enabled(), 0);
    form.FinishBuild(false);
    EXPECT_EQ(enabled(), atFirst);
    form.StartBuild();
    form.FinishBuild(true);
    EXPECT_TRUE(enabled() == 1 && form.IsEnabled(Widget::kCancel));
}

TEST(InstallThread, ThatCannotStartHasFailed) {
    pthread_attr_t usual;
    pthread_attr_t impossible;
    pthread_getattr_default_np(&usual);
    pthread_attr_init(&impossible);
    // No address space has room for a stack of this size, so creating a thread with default
    // attributes fails.
    pthread_attr_setstacksize(&impossible, SIZE_MAX / 4);
    pthread_setattr_default_np(&impossible);
    const InstallThread::Report report = InstallThread({}, "").TakeReport();
    // The defaults hold for the whole process, so they are put back before anything else can start
    // a thread.
    pthread_setattr_default_np(&usual);
    SDL_Quit();
    EXPECT_EQ(report.succeeded, false);
    EXPECT_THAT(report.lines, ElementsAre(testing::Field(&LogLine::text, HasSubstr("could not be started"))));
}

TEST(TextField, EditsWholeCharacters) {
    TextField field;
    field.Insert("aé€\r\nz");
    // The carriage return and the newline each become a space.
    EXPECT_EQ(field.Text(), "aé€  z");
    field.Home();
    // Does nothing at the start of the text. The two steps right then put the caret behind é, so
    // Delete takes the € and Backspace the é.
    field.Backspace();
    field.Right();
    field.Right();
    field.Delete();
    field.Backspace();
    EXPECT_EQ(field.Text(), "a  z");
    field.Replace("€€");
    EXPECT_EQ(field.BeforeCaret(), "");
    // Each € has three bytes and is 30 units wide, so 45 lies midway between the ends of the first
    // and the second. The tie goes to the left.
    field.Click(45, Monospaced);
    EXPECT_EQ(field.BeforeCaret(), "€");

    // A stray continuation byte gives a question mark. The sequence cut off at the end gives the
    // bits read so far, 0x1F, and both its bytes are used up, so a loop over broken text still
    // ends.
    std::string_view text = "é’\x80\xF0\x9F";
    for (const char32_t expected : {U'é', U'’', U'?', U'\x1F'}) {
        EXPECT_EQ(Utf8Next(text), expected);
    }
    EXPECT_TRUE(text.empty());
}

TEST(TextField, ScrollsToItsCaretOrItsEnd) {
    TextField field;
    field.Insert("0123456789");
    field.Home();
    // The text is 100 units wide and the field 40, so its end shows at 60, even with the caret at
    // the start.
    EXPECT_EQ(field.Scroll(40, false, Monospaced), 60);
    // With the scroll of 60 this is position 68, and the nearest gap between characters is at 70,
    // behind the seventh.
    field.Click(8, Monospaced);
    EXPECT_EQ(field.BeforeCaret(), "0123456");
    EXPECT_EQ(field.Scroll(40, true, Monospaced), 60);
    field.Home();
    EXPECT_EQ(field.Scroll(40, true, Monospaced), 0);
}

TEST(WrapText, BreaksAtSpacesAndKeepsAnIndent) {
    // Seven bytes fit. The first line fills them exactly, indent included, and a word that is too
    // long gets a line to itself instead of being cut.
    EXPECT_THAT(GuiWrapText("  ab cd ef unbreakable x", 70, Monospaced),
                ElementsAre("  ab cd", "ef", "unbreakable", "x"));
    EXPECT_THAT(GuiWrapText("", 70, Monospaced), ElementsAre(""));
}

TEST(LogScroll, FollowsTheEndUntilThePlayerLeavesIt) {
    constexpr float kVisible = 148;
    constexpr float kBar = kLogPanel.Right() - 5;
    LogScroll scroll;
    scroll.SetContentHeight(kVisible);
    EXPECT_FALSE(scroll.Thumb());
    scroll.FollowEnd();
    scroll.SetContentHeight(kVisible + 500);
    EXPECT_EQ(scroll.Offset(), 500);

    scroll.Press({100, 400});
    // Dragging the text down by 30 moves the offset from 500 to 470. After the release, the next
    // drag must do nothing, and new lines no longer move the view.
    scroll.DragScrollLog(430);
    scroll.Release();
    scroll.DragScrollLog(500);
    scroll.SetContentHeight(kVisible + 600);
    EXPECT_EQ(scroll.Offset(), 470);
    scroll.Press({kBar, kLogPanel.y});
    // A press on the bar above the thumb goes back by 140.4, to 329.6.
    EXPECT_FLOAT_EQ(scroll.Offset(), 470 - 0.9F * 156);

    // The thumb stays under the pointer.
    const float top = scroll.Thumb().value_or(Box()).y;
    scroll.Press({kBar, top + 1});
    scroll.DragScrollLog(top + 21);
    EXPECT_FLOAT_EQ(scroll.Thumb().value_or(Box()).y, top + 20);
    // Dragging far past the bottom stops at the end and follows it again, so the next growth moves
    // the offset to 700.
    scroll.DragScrollLog(1000);
    scroll.SetContentHeight(kVisible + 700);
    EXPECT_EQ(scroll.Offset(), 700);
}

}  // namespace
}  // namespace vantral
