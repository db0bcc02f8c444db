// The setup program as a player meets it: its window, and its command line.
#include <sstream>

#include "common/text.h"
#include "tests/setup/installer_writer/installer_writer.h"
#include "tests/system/harness/installation.h"

namespace vantral {
namespace {

// Operates the setup program through its window on a virtual display, and then through its command
// line. Places are in the window's own units; Click and Shows multiply them by the display's scale
// and add the window's origin, so FindWindow must have run before either is used. What the window
// is doing is read from the colour at known places, with waiting, since the setup runs in its own
// process. Scripts stand in for the compiler and for the desktop's dialogs. The installations made
// this way are then checked as files, and one of them is run.
struct Place {
    int x, y;
};

// In the window's units, before scaling.
constexpr Place kDestinationField = {770, 82};  // On its outline.
constexpr Place kBrowseDestination = {840, 94};
constexpr Place kInstallerButton = {840, 196};
constexpr Place kEagleWatchField = {420, 330};
constexpr Place kBrowseEagleWatch = {700, 330};
constexpr Place kInstallEagleWatch = {872, 308};
constexpr Place kMigrateSaves = {414, 225};
constexpr Place kLanguage = {820, 330};
constexpr Place kGermanItem = {870, 402};
constexpr Place kLog = {300, 450};
constexpr Place kScrollbarTop = {889, 394};
constexpr Place kScrollbarBottom = {889, 538};
constexpr Place kBuildButton = {712, 564};
constexpr Place kCloseButton = {812, 564};
constexpr Place kBarStart = {30, 572};
constexpr Place kBarEnd = {670, 572};

constexpr Rgb kAccent = {0, 120, 215};
constexpr Rgb kWhite = {255, 255, 255};
constexpr Rgb kHoveredButton = {229, 241, 251};
constexpr Rgb kDisabledBox = {238, 238, 238};
constexpr Rgb kThumb = {192, 192, 192};
constexpr Rgb kTrack = {230, 230, 230};
constexpr Rgb kEmptyBar = {230, 230, 230};
constexpr Rgb kFailedBar = {204, 0, 0};
constexpr Rgb kCompleteHeading = {0, 130, 0};

// The parameter is the display's scale.
class SetupWindow : public testing::TestWithParam<int> {
protected:
    // A copy of the setup whose compiler waits for the test, so that an install can be caught half-way.
    fs::path SetupWithGatedCompiler() {
        // The setup uses the compiler in the folder beside it, so the whole distribution is copied
        // and the one that other tests share stays as it is.
        fs::copy(BuildPath("dist"), scratch / "dist", fs::copy_options::recursive);
        // The file "compiling" tells the test that the compiler has been started, and creating
        // "gate" lets it go on. The real compiler then takes over the process with the same
        // arguments, so the install ends as it normally would.
        Spill(
            scratch / "dist/runtime/tcc/tcc",
            FormatToString("#!/bin/sh\ntouch '%s'\nuntil [ -e '%s' ]; do sleep 0.1; done\nexec '%s' \"$@\"\n",
                           compiling.c_str(), gate.c_str(), BuildPath("dist/runtime/tcc/tcc").c_str()));
        return scratch / "dist/vantral_setup";
    }

    // A script stands in for the desktop's dialogs; these are its commands for a folder and for a file.
    Environment Desktop(const char* chooseFolder, const char* chooseFile = "exit 1") {
        // Answers a question for the version, runs one command for a folder dialog and the other
        // for anything else. Exit code 1 is how zenity reports that the player cancelled, which is
        // what a file dialog does unless a test says otherwise.
        Spill(scratch / "bin/zenity",
              FormatToString("#!/bin/sh\ncase \"$*\" in --version) echo 3.44.0 ;; *--directory*) %s ;; "
                             "*) %s ;; esac\n",
                             chooseFolder, chooseFile));
        fs::permissions(scratch / "bin/zenity", fs::perms::owner_all);
        // HOME is the scratch folder, and without XDG_DATA_HOME the default destination falls
        // under it, at the path that the member installed holds.
        return {
            {"DISPLAY", display.Name()},          {"HOME", scratch.Path()},
            {"XDG_DATA_HOME", std::nullopt},      {"PATH", (scratch / "bin").native() + ":/usr/bin:/bin"},
            {"SDL_FILE_DIALOG_DRIVER", "zenity"}, {"SDL_VIDEO_X11_SCALING_FACTOR", std::to_string(scale)}};
    }

    // A failed ASSERT returns from this method but not from the test, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void FindWindow() {
        std::string id;
        // Waits until the window is also the active one, or the first keys would go elsewhere.
        // Both outputs end in a newline, so they can be compared as they are; it is cut off before
        // the id becomes an argument.
        ASSERT_TRUE(WaitUntil([&] {
            id = display.Xdotool({"search", "--onlyvisible", "--name", "^Vantral Setup 1.0$"});
            return !id.empty() && display.Xdotool({"getactivewindow"}) == id;
        }));
        id.pop_back();
        EXPECT_THAT(display.Xdotool({"getwindowgeometry", id}),
                    HasSubstr(FormatToString("%dx%d", 911 * scale, 600 * scale)));
        // Moves the pointer to the window's corner and reads where that is on the screen. From
        // "x:24 y:30 screen:0" the first ignore skips "x:" and the second " y:", which gives an
        // origin of 24, 30.
        std::istringstream pointer(
            display.Xdotool({"mousemove", "--window", id, "0", "0", "getmouselocation"}));
        pointer.ignore(2) >> origin.x;
        pointer.ignore(3) >> origin.y;
        // The empty bar shows that the window has been drawn and not just opened.
        ASSERT_TRUE(Shows(kBarStart, kEmptyBar));
    }

    void Click(Place place, int button = 1) {
        // At scale 2 the build button, at 712, 564, is clicked 1424 to the right of the origin and
        // 1128 below it.
        display.Click(origin.x + place.x * scale, origin.y + place.y * scale, button);
    }
    void Type(const std::string& text) { display.Xdotool({"type", text}); }

    // Waits for the colour and returns false if it does not come. The match is exact, so a place
    // has to lie on a plain area and not on the smoothed edge of a letter.
    bool Shows(Place place, Rgb colour) {
        return WaitUntil([&] {
            return display.Screenshot().At(origin.x + place.x * scale, origin.y + place.y * scale) == colour;
        });
    }

    void KeepScreenshot(const char* name) {
        fs::create_directories(BuildPath("screenshots"));
        display.Screenshot().SavePng(BuildPath("screenshots") /
                                     FormatToString("setup-%s-%dx.png", name, scale));
    }

    int scale = GetParam();
    ScratchFolder scratch;
    fs::path compiling = scratch / "compiling";
    fs::path gate = scratch / "gate";
    fs::path installed = scratch / ".local/share/Vantral";
    // Larger than the window's 911 by 600, so that it fits at both scales. The size needs scale,
    // which is therefore declared before it, as scratch is before the paths built from it.
    VirtualDisplay display{960 * scale, 660 * scale};
    Place origin{};
};

TEST_P(SetupWindow, ANewPlayerInstallsBothGamesAndPlays) {
    MakeSourceFolders(scratch.Path(), "hello", Variant::kEagleWatchGerman);
    Spill(scratch / "RainbowSix/data/save/alpha.cmp", "campaign");
    Spill(scratch / "EagleWatch/data/text/interface/german/menu.txt", "");
    ChildProcess setup({SetupWithGatedCompiler()}, Desktop("echo ~/EagleWatch"));
    ASSERT_NO_FATAL_FAILURE(FindWindow());
    KeepScreenshot("start");

    // Starts an install before a game folder has been given. It must fail, with the bar red to its
    // end, and leave the window usable for the steps below.
    display.PressKey("Return");
    ASSERT_TRUE(Shows(kBarEnd, kFailedBar));
    KeepScreenshot("failed");

    Click(kDestinationField);
    // The outline turns blue when the field has the focus, and Tab then leads on to the field for
    // the game's folder.
    ASSERT_TRUE(Shows(kDestinationField, kAccent));
    display.PressKey("Tab");
    // The folder on disk is RainbowSix, so both the ~ and the different case have to be resolved.
    // The extra character tests BackSpace.
    Type("~/rainbowsix!");
    display.PressKey("BackSpace");
    Click(kBrowseEagleWatch);
    // The box turns white once it is enabled, which shows that the chosen folder was recognised.
    ASSERT_TRUE(Shows(kInstallEagleWatch, kWhite));
    Click(kMigrateSaves);
    Click(kLanguage);
    ASSERT_TRUE(Shows(kGermanItem, kWhite));
    KeepScreenshot("languages");
    Click(kGermanItem);
    Click(kBuildButton);

    ASSERT_TRUE(WaitUntil([&] { return fs::exists(compiling); }));
    // Neither way of closing the window may work during an install. The bar, filled at its start
    // and empty at its end, shows that the setup is still at it.
    display.PressKey("alt+F4");
    Click(kCloseButton);
    ASSERT_TRUE(Shows(kBarStart, kAccent));
    ASSERT_TRUE(Shows(kBarEnd, kEmptyBar));
    KeepScreenshot("running");
    Spill(gate, "");

    // The pointer has rested on the close button since the click above. The button takes on its
    // hover colour once it is enabled, which marks the end of the install.
    ASSERT_TRUE(Shows(kCloseButton, kHoveredButton));
    EXPECT_GT(display.Screenshot().Count(kCompleteHeading), 100);
    KeepScreenshot("complete");
    // The two ways to close the window are divided between the two scales.
    if (scale == 1) {
        Click(kCloseButton);
    } else {
        display.PressKey("alt+F4");
    }
    EXPECT_EQ(setup.Wait(), 0) << setup.Output();

    EXPECT_EQ(Slurp(installed / "data/save/alpha.cmp"), "campaign");
    EXPECT_TRUE(fs::exists(installed / "mpack/text/interface/german"));
    // Plays the installed game without a display. An exit code of 7 comes from the guest's
    // argument, so Eagle Watch really ran.
    const FinishedProcess game =
        RunProcess({SourcePath("scripts/run32"), installed / "Vantral", "-missionpack", "exit7"},
                   {{"DISPLAY", std::nullopt}});
    EXPECT_EQ(game.exitCode, 7) << game.output;
}

TEST_P(SetupWindow, APlayerCancelsChoosesTheInstallerPastesAndReadsTheLog) {
    constexpr int kWheelUp = 4;
    MakeSourceFolders(scratch.Path(), "hello", Variant::kEagleWatch);
    WriteInstaller(scratch / "RainbowSix", scratch / "setup.exe");
    // A folder with a campaign but no game. It enables the box for migrating saves, which choosing
    // an installer must disable again.
    Spill(scratch / "saves only/data/save/alpha.cmp", "");
    Spill(scratch / "clipboard", "~/EagleWatch");
    // Under X the clipboard's content is supplied by the program that owns it, so xclip must be
    // ready before the paste and still running during it.
    ChildProcess clipboard({"xclip", "-quiet", "-selection", "clipboard", scratch / "clipboard"},
                           {{"DISPLAY", display.Name()}});
    ASSERT_TRUE(WaitUntil([&] { return Contains(clipboard.Output(), "Waiting"); }));
    // The folder dialog leaves a file behind before it cancels, so the test knows that it was
    // opened. The install later lands in the default folder, so cancelling did not change the
    // destination.
    ChildProcess setup({BuildPath("dist/vantral_setup"), "--source", scratch / "saves only"},
                       Desktop("touch ~/cancelled; exit 1", "echo ~/setup.exe"));
    ASSERT_NO_FATAL_FAILURE(FindWindow());

    Click(kBrowseDestination);
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(scratch / "cancelled"); }));
    Click(kEagleWatchField);
    display.PressKey("ctrl+v");
    ASSERT_TRUE(Shows(kInstallEagleWatch, kWhite));
    // An installer has no campaigns to offer.
    ASSERT_TRUE(Shows(kMigrateSaves, kWhite));
    Click(kInstallerButton);
    ASSERT_TRUE(Shows(kMigrateSaves, kDisabledBox));
    Click(kBuildButton);
    // Here the pointer rests on the build button, so the end is read from the heading and not from
    // the close button's colour.
    ASSERT_TRUE(WaitUntil([&] { return display.Screenshot().Count(kCompleteHeading) > 100; }));
    EXPECT_TRUE(fs::exists(installed / "Eagle Watch.desktop"));

    // The log follows its newest line, with the thumb at the bottom. One step of the wheel must
    // move the thumb off that place, and Home must take it to the top.
    ASSERT_TRUE(Shows(kScrollbarBottom, kThumb));
    Click(kLog, kWheelUp);
    ASSERT_TRUE(Shows(kScrollbarBottom, kTrack));
    display.PressKey("Home");
    ASSERT_TRUE(Shows(kScrollbarTop, kThumb));
}

INSTANTIATE_TEST_SUITE_P(AtScale, SetupWindow, testing::Values(1, 2), testing::PrintToStringParamName());

TEST(SetupProgram, ReportsFailureInItsOutputAndItsExitCode) {
    const ScratchFolder scratch;
    const std::string setup = BuildPath("dist/vantral_setup");
    const FinishedProcess install = RunProcess({setup, "--source", scratch / "a", "--dest", scratch / "b"});
    EXPECT_EQ(install.exitCode, 1);
    EXPECT_THAT(install.output, HasSubstr("RainbowSix.exe was not found in "));
    // A failed install leaves nothing behind, not even the destination folder.
    EXPECT_TRUE(fs::is_empty(scratch.Path()));

    // Takes away both kinds of display. The runtime folder is an empty one because a Wayland
    // client without WAYLAND_DISPLAY would look there for the default socket.
    const FinishedProcess window = RunProcess(
        {setup},
        {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"XDG_RUNTIME_DIR", scratch.Path()}});
    EXPECT_EQ(window.exitCode, 1);
    EXPECT_THAT(window.output, HasSubstr("Vantral Setup: "));
}

// The archive unpacks to vantral/, and a player who then types Vantral means a folder of its own.
TEST(SetupProgram, InstallsInTheFolderThatThePlayerSpells) {
    const ScratchFolder scratch;
    MakeSourceFolders(scratch / "source", "hello");
    Spill(scratch / "vantral/vantral_setup", "the release");
    const std::string installation = scratch / "Vantral/";

    const FinishedProcess install =
        RunProcess({BuildPath("dist/vantral_setup"), "--source", scratch / "source/RainbowSix", "--dest",
                    scratch / "Vantral"});
    ASSERT_EQ(install.exitCode, 0) << install.output;
    EXPECT_THAT(install.output, HasSubstr("Created " + installation + "\n"));
    EXPECT_THAT(install.output, HasSubstr("Vantral is installed in " + installation + "\n"));
    // Only the release's own file is in the lower-case folder, so nothing was installed into it by
    // mistake.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch / "vantral"), {}), 1);
    EXPECT_EQ(Slurp(scratch / "vantral/vantral_setup"), "the release");
    EXPECT_TRUE(fs::is_regular_file(installation + "Vantral"));
    EXPECT_TRUE(fs::is_regular_file(installation + "data/Constants.txt"));
    // The messages above end the folder in a slash, but the desktop entry has it without one.
    EXPECT_THAT(Slurp(installation + "Rainbow Six.desktop"),
                HasSubstr("\nPath=" + (scratch / "Vantral").native() + "\n"));
}

}  // namespace
}  // namespace vantral
