// What a player does, from unpacking the archive to playing both games.
#include <regex>
#include <set>

#include "common/text.h"
#include "tests/setup/installer_writer/installer_writer.h"
#include "tests/system/harness/player.h"

namespace vantral {
namespace {

using testing::AllOf;
using testing::ContainsRegex;

// At 360 lines the picture has three quarters of its 480, so the clicks depend on the scaling too.
constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr int kHudScaleRow = 7;

std::string OutputOf(const std::vector<std::string>& command, const Environment& environment = {}) {
    const FinishedProcess process = RunProcess(command, environment);
    // It throws because googletest's fatal assertions need a function that returns void.
    if (process.exitCode != 0) {
        throw std::runtime_error(command[0] + " failed:\n" + process.output);
    }
    return process.output;
}

// Gives the folder that the archive holds.
fs::path PackAndUnpack(const ScratchFolder& downloads) {
    OutputOf({SourcePath("scripts/dist"), downloads / "vantral.tar.xz"}, {{"XZ_OPT", "-0"}});
    OutputOf({"tar", "--extract", "--file", downloads / "vantral.tar.xz", "--directory", downloads.Path()});
    return downloads / "vantral";
}

// The archive, the installer and the CD are all gone when it returns.
void InstallFromDownloads(const Installation& installation) {
    // This runs inside the constructor of `installation`, whose members are ready by then, so
    // Folder() and Home() can be used.
    const ScratchFolder downloads;
    MakeSourceFolders(downloads.Path(), kStandIn, Variant::kEagleWatch);
    WriteInstaller(downloads / "RainbowSix", downloads / "setup_game.exe", {.partSize = 0x40000});
    // From here on the setup can take Rainbow Six only from setup_game.exe.
    fs::remove_all(downloads / "RainbowSix");
    OutputOf({PackAndUnpack(downloads) / "vantral_setup", "--source", downloads / "setup_game.exe", "--dest",
              installation.Folder(), "--eaglewatch", downloads / "EagleWatch"},
             {{"HOME", installation.Home()}});
}

std::set<std::string> Matches(const std::string& text, const char* pattern) {
    // The iterator keeps a pointer to the expression, which must therefore be a variable that
    // outlives the walk. A pattern needs one group; what it captured is returned, sorted and
    // without duplicates.
    const std::regex expression(pattern);
    return {std::sregex_token_iterator(text.begin(), text.end(), expression, 1), {}};
}

void StartToTheTitle(Player& player, const std::string& launcher) {
    // The constructor used here leaves Movies and CDMusic alone, so film and music can be
    // expected. The film's line is there once the title is up, but the music's may still be
    // coming, hence the wait.
    player.Start({.launcher = launcher, .arguments = {"report-look"}});
    EXPECT_THAT(player.installation.Report(), ContainsRegex("film: [1-9][0-9]* frames shown"));
    player.AwaitLog("music: playing CD track 2");
}

void Quit(Player& player) {
    // Escape ends the game from the title screen but only leaves a mission, so the title has to be
    // up first. The log is read after the exit, when nothing more is added.
    player.display.PressKey("Escape");
    EXPECT_EQ(player.AwaitExit(), 0);
    EXPECT_THAT(player.installation.Log(),
                AllOf(Not(HasSubstr("UNIMPLEMENTED")), Not(HasSubstr("EXCEPTION"))));
}

void ChangeAnOptionAndAKey(Player& player) {
    player.Enter(kOptionsButton, "options");
    player.Click(kAdvancedEntry);
    player.Choose(kHudScaleRow, 0);
    player.AwaitSetting("HUD", "Scale", "Large");
    player.Click(kBack);

    player.Enter(kRemapEntry, "remap");
    player.Click(RemapRow(0));
    player.display.PressKey("i");
    // 73 is the virtual-key code of I, the same number as its capital in ASCII.
    player.AwaitReport("bound key 73 to action 1");
    player.Enter(kAccept, "options");
    player.Enter(kBack, "title");
}

void WalkByTheRemappedKey(Player& player) {
    player.Enter(kPlayButton, "mission");
    player.display.PressKey("i");
    player.AwaitReport("action 1 down");
    player.AwaitReport("action 1 up");
}

void PlayByMouseAndGamepad(Player& player) {
    player.Await(
        [&] {
            // The nudge is repeated at each poll until the mission reacts. A digit from 1 to 9
            // right after the space rules out 0 and negative numbers.
            player.display.Xdotool({"mousemove_relative", "20", "0"});
            return std::regex_search(player.installation.Report(), std::regex("look [1-9]"));
        },
        "a turn to the right");
    player.Tap("X");
    player.AwaitReport("action 35 up");

    player.Pad("down RB");
    // The menu has to be open before the first DOWN, and RB stays held through both. Tap returns
    // only when DOWN is up again, so the second is a press of its own. Action 31 is awaited after
    // RB is let go.
    player.AwaitLog("controllers: GOCODE MENU open");
    player.Tap("DOWN");
    player.Tap("DOWN");
    player.Pad("up RB");
    player.AwaitReport("action 31 up");
}

void TakeAScreenshotAndLeave(Player& player, const std::string& name) {
    player.display.PressKey("F12");
    player.AwaitLog("screenshot: " + name);
    const Picture screenshot = Picture::Load(player.installation / name);
    EXPECT_EQ(screenshot.width, kWidth);
    // Of 230400 pixels, more than 1000 in the panel's colour show that the mission was in the
    // picture.
    EXPECT_GT(screenshot.Count(kHudPanel), 1000);
    player.display.PressKey("Escape");
    player.AwaitReport("stand-in: title");
}

TEST(Journey, FromTheDownloadsToBothGamesAndBack) {
    Player player(kWidth, kHeight, InstallFromDownloads);

    StartToTheTitle(player, "Rainbow Six.desktop");
    ChangeAnOptionAndAKey(player);
    WalkByTheRemappedKey(player);
    PlayByMouseAndGamepad(player);
    TakeAScreenshotAndLeave(player, "VantralScreenShot0.BMP");
    Quit(player);

    StartToTheTitle(player, "Rainbow Six.desktop");
    EXPECT_THAT(player.installation.Log(), AllOf(HasSubstr("game: Rainbow Six v1.04"), HasSubstr("hud=0/0")));
    // Nothing was bound in this run, so the key works only if its binding was kept.
    WalkByTheRemappedKey(player);
    player.display.PressKey("Escape");
    player.AwaitReport("stand-in: title");
    Quit(player);

    // Its film is an AVI, so by now the core has opened all that it ever will.
    StartToTheTitle(player, "Eagle Watch.desktop");
    EXPECT_THAT(player.installation.Log(), AllOf(HasSubstr("game: Eagle Watch"), HasSubstr("hud=0/0")));
    // This has to be read before Quit, as the maps go with the process.
    const std::string mapped = Slurp(FormatToString("/proc/%d/maps", player.ProcessId()));
    // Only the folder is captured: /a/Vantral/libavcodec.so.61 gives /a/Vantral. ElementsAre wants
    // exactly one, so it also fails if no such library was loaded, where the Each below would
    // accept an empty set.
    EXPECT_THAT(Matches(mapped, R"((/.*)/lib(?:av|sw)[a-z]+\.so)"),
                testing::ElementsAre(player.installation.Folder()));
    EXPECT_THAT(Matches(mapped, R"((/.*\.so.*))"), testing::Each(Not(testing::StartsWith(BuildPath("")))));
    Quit(player);
}

TEST(Archive, NeedsNothingButGlibc236) {
    const std::set<std::string> glibc = {"libc.so.6",       "libm.so.6",     "libdl.so.2",
                                         "libpthread.so.0", "ld-linux.so.2", "ld-linux-x86-64.so.2"};
    const ScratchFolder downloads;
    const fs::path folder = PackAndUnpack(downloads);
    std::set<std::string> programs;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const fs::path& file = entry.path();
        // These four bytes open every ELF file; scripts and texts are passed over.
        if (!Slurp(file).starts_with("\177ELF")) {
            continue;
        }
        SCOPED_TRACE(file);
        programs.insert(file.filename());
        const std::string headers =
            OutputOf({"readelf", "--wide", "--dynamic", "--version-info", "--sections", file});
        for (const std::string& library : Matches(headers, R"(Shared library: \[(.*)\])")) {
            EXPECT_TRUE(glibc.contains(library) || fs::exists(file.parent_path() / library)) << library;
        }
        for (const std::string& minor : Matches(headers, R"(Name: GLIBC_2\.([0-9]+))")) {
            // Compared as numbers, because as text "4" would come after "36". GLIBC_2.2.5 counts
            // as 2.
            EXPECT_LE(std::stoi(minor), 36);
        }
        // The loader puts the file's own folder in place of $ORIGIN, so libraries are found
        // wherever the archive is unpacked. A file without a run path passes too.
        EXPECT_THAT(Matches(headers, R"(Library r(?:un)?path: \[(.*)\])"), testing::IsSubsetOf({"$ORIGIN"}));
        EXPECT_THAT(headers, Not(HasSubstr(".symtab")));
    }
    EXPECT_THAT(programs, testing::UnorderedElementsAre("vantral_setup", "Vantral", "tcc", "libavcodec.so.61",
                                                        "libavformat.so.61", "libavutil.so.59",
                                                        "libswresample.so.5", "libswscale.so.8"));
    EXPECT_THAT(Slurp(folder / "licences/FFmpeg.txt"), HasSubstr("LESSER GENERAL PUBLIC LICENSE"));
}

}  // namespace
}  // namespace vantral
