// Whole installs, with the real recompiler and TinyCC.
#include <csignal>

#include <algorithm>

#include "common/game_data.h"
#include "common/game_profile.h"
#include "common/text.h"
#include "setup/files/files.h"
#include "setup/install/payload.h"
#include "setup/install/recompile.h"
#include "tests/setup/installer_writer/installer_writer.h"
#include "tests/setup/support/setup_fixture.h"

namespace vantral {
namespace {

using testing::ElementsAre;
using testing::Key;

// Starts each test with a game folder and a payload, which the tests then spoil or add to.
// ExpectRefusal runs an install that has to fail and checks what goes with a refusal.
class WholeInstall : public SetupTest {
protected:
    WholeInstall() {
        MakeGame();
        MakePayload();
    }

    // A refusal has to give exactly this error, leave the game folder as it was and clear away the
    // working folders, whose names contain "Vantral setup".
    void ExpectRefusal(const InstallRequest& request, const std::string& error) {
        const Tree before = ReadTree(game);
        EXPECT_FALSE(Install(request));
        EXPECT_EQ(hooks.errors, error);
        EXPECT_TRUE(ReadTree(game) == before);
        // The destination may not exist after a refusal. With an error code the iterator is then
        // simply at its end, where the other constructor would throw.
        std::error_code absent;
        for (const fs::directory_entry& entry : fs::directory_iterator(dest, absent)) {
            EXPECT_THAT(entry.path().filename().native(), Not(HasSubstr("Vantral setup")));
        }
    }

    void ExpectRefusal(const std::string& error) { ExpectRefusal(Request(), error); }

    // Allows the destination to be created, so that a refusal comes from the paths themselves and
    // not from a missing folder.
    [[nodiscard]] InstallRequest Between(const std::string& source, const std::string& destination) const {
        return {.source = source, .destination = destination, .mayCreateDestination = true};
    }
};

// Takes the last record off the end of a core program.
GameImage PopRecord(std::string& program, std::string_view kind) {
    // A record is its data, then four bytes of length and eight of kind. So the last 12 bytes tell
    // where it starts: at size - 12 - length.
    ByteReader trailer(AsBytes(program), program.size() - 12);
    const uint32_t length = trailer.U32();
    EXPECT_EQ(trailer.Text(8), kind);
    const size_t start = program.size() - 12 - length;
    // Data that cannot be read gives an empty image, on which the checks of the caller fail.
    GameImage image = ReadGameData(AsBytes(program).subspan(start, length)).value_or(GameImage());
    // Cut off after reading, because the span looks into the program. What ends the program now is
    // the record before, ready for the next call.
    program.resize(start);
    return image;
}

// Completes a reason to the whole message, so the tests below state just what differs.
std::string NotRecompiled(const std::string& reason) {
    return "Rainbow Six could not be recompiled: " + reason +
           ". Vantral runs the game only from its recompiled code, so it is not installed.";
}

TEST_F(WholeInstall, WritesBothGamesAndLeavesTheSourcesAlone) {
    MakeEagleWatchCd();
    // Contents of both sources, to be compared again once the install is over.
    const Tree sources = ReadTree(game) + ReadTree(cd);
    InstallRequest request = Request();
    request.installEagleWatch = true;
    request.language = "german";
    ASSERT_TRUE(Install(request)) << hooks.log;
    EXPECT_EQ(hooks.errors, "");
    EXPECT_TRUE(ReadTree(game) + ReadTree(cd) == sources);

    // remove_all counts what it removes: 667 files and the folder itself. Taking them out leaves a
    // list short enough to spell out below.
    EXPECT_EQ(fs::remove_all(dest + "mpack/MAP/MP01"), 667 + 1);
    // The list is complete, so a file left behind by the recompiling or a stray copy fails here
    // too. Names keep the spelling of their source, and capitals sort first.
    EXPECT_THAT(ReadTree(dest),
                ElementsAre(Key("Eagle Watch.desktop"), Key("Rainbow Six.desktop"), Key("Vantral"),
                            Key("Vantral-recomp-EagleWatch.so"), Key("Vantral-recomp-RainbowSix.so"),
                            Key("data/Constants.txt"), Key("data/Map/M01/m01.map"),
                            Key("data/save/dummy.sav"), Key("libavcodec.so.61"), Key("libavformat.so.61"),
                            Key("libavutil.so.59"), Key("libswresample.so.5"), Key("libswscale.so.8"),
                            Key("music/PUT MUSIC TRACKS HERE.txt"), Key("vantral.png")));
    for (const char* name : {"Vantral", "libavutil.so.59", "Rainbow Six.desktop"}) {
        EXPECT_EQ(fs::status(dest + name).permissions(), fs::perms{0755}) << name;
    }

    std::string program = Slurp(dest + "Vantral");
    // Records come off in reverse, so Eagle Watch's, written last, has to go first. Its time stamp
    // shows that the German executable was used, as the request asked.
    EXPECT_EQ(PopRecord(program, "VTGAMEMP").timeDateStamp, germanEagleWatchProfile.timeDateStamp);
    const GameImage image = PopRecord(program, "VTGAMEOV");
    // With both records gone, the payload's own program has to be left byte for byte.
    EXPECT_EQ(program, "Vantral");
    const GameSection& code = image.sections.at(0);
    // The profile counts the entry from the start of the image, but bytes starts with the section,
    // hence the subtraction.
    EXPECT_EQ(code.bytes.at(rainbowSixProfile.entryRva - code.rva), 0xF4);

    // Reports on other scales are dropped. Those out of 200 may not go back, and have to include
    // both 100 and 200.
    std::erase_if(hooks.progress, [](const auto& report) { return report.second != 200; });
    EXPECT_TRUE(std::ranges::is_sorted(hooks.progress));
    EXPECT_THAT(hooks.progress, testing::IsSupersetOf({testing::Pair(100, 200), testing::Pair(200, 200)}));
}

TEST_F(WholeInstall, AgainKeepsThePlayersSettingsAndSaves) {
    WriteTree(game, FilesNamed({"Data/save/alpha.cmp"}));
    ASSERT_TRUE(Install(Request())) << hooks.log;
    // These files contain their own names, so the player's campaign reads "data/save/alpha.cmp"
    // and the source's "Data/save/alpha.cmp". The capital tells them apart at the end.
    WriteTree(dest, FilesNamed({"Vantral.ini", "data/save/alpha.cmp", "data/plan/mine.pln", "mods/data/x"}));
    const Tree before = ReadTree(dest);
    ASSERT_TRUE(Install(Request()));
    EXPECT_TRUE(ReadTree(dest) == before);

    InstallRequest request = Request();
    // Asking for the migration is what lets the source's campaign replace the one in the
    // destination.
    request.migrateSaves = true;
    ASSERT_TRUE(Install(request));
    EXPECT_EQ(Slurp(dest + "data/save/alpha.cmp"), "Data/save/alpha.cmp");
}

TEST_F(WholeInstall, FromAnInstallerGivesWhatTheFolderGives) {
    // Constants.txt is accepted in the data folder as well as beside the executable.
    fs::rename(game + "CONSTANTS.TXT", game + "Data/constants.txt");
    WriteTree(game, FilesNamed({"Music/Track02.ogg", "VCT32150.dll"}));
    ASSERT_TRUE(Install(Request())) << hooks.log;
    const Tree fromFolder = ReadTree(dest);

    const std::string installer = scratch / "setup.exe";
    WriteInstaller(game, installer, {.solid = true, .callFilter = true});
    fs::remove_all(dest);
    // Left by an install that did not finish. It may neither hinder this one nor get into the
    // result, as the comparison below shows.
    Spill(dest + "Vantral setup - unpacked GOG files/data/map/left from a crash", "");
    ASSERT_TRUE(Install(Between(installer, dest))) << hooks.log;
    EXPECT_TRUE(ReadTree(dest) == fromFolder);

    // A single byte less is enough, and the unpacking folder must be gone after this refusal too.
    fs::resize_file(installer, fs::file_size(installer) - 1);
    ExpectRefusal(Between(installer, dest),
                  "The GOG installer could not be read: the installer is cut short.");
    ExpectRefusal(Between(installer, ""), "Choose the folder to install Vantral in.");
    ExpectRefusal(Between(game + "readme.txt", dest),
                  game +
                      "readme.txt is not the GOG installer of Rainbow Six. Choose the installer, or your "
                      "Rainbow Six folder.");
}

TEST_F(WholeInstall, NeverWritesIntoTheSource) {
    const std::string same = "The destination must be a different folder from the Rainbow Six folder.";
    const std::string inside = "The destination cannot be inside the Rainbow Six folder.";
    const std::string link = scratch / "link";
    // The link gives the game folder a second path, so comparing the paths as text would miss that
    // both are one folder.
    fs::create_directory_symlink(game, link);
    ExpectRefusal(Between(game, scratch / "r6"), same);
    // Neither x nor y exists, so the nearest folder that does has to decide.
    ExpectRefusal(Between(game, game + "x/y"), inside);
    ExpectRefusal(Between(game, link), same);
    ExpectRefusal(Between(link, game), same);
    ExpectRefusal(Between(game, scratch / "LINK/new/folder"), inside);
    // The destination is made as spelled, so that spelling must not lead inside either.
    fs::create_directory(scratch / "elsewhere");
    // On the disk out leads away from the game, so a search that ignores case finds nothing wrong
    // with link/OUT. Made as spelled, however, OUT would be a new folder inside the game.
    fs::create_directory_symlink(scratch / "elsewhere", game + "out");
    ExpectRefusal(Between(game, link + "/OUT"), inside);
    fs::remove(game + "out");

    MakeEagleWatchCd();
    // ExpectRefusal watches just the game folder, so the CD is compared by hand.
    const Tree cdBefore = ReadTree(cd);
    InstallRequest ontoCd = Request();
    ontoCd.installEagleWatch = true;
    ontoCd.destination = scratch / "link to CD";
    fs::create_directory_symlink(cd, ontoCd.destination);
    ExpectRefusal(ontoCd, "The destination must be a different folder from the Eagle Watch folder.");
    EXPECT_TRUE(ReadTree(cd) == cdBefore);

    // A source inside the destination is fine, even when the two share a folder.
    fs::create_directories(scratch / "data");
    // Now data/map in the destination is the game's own map folder, and m01.map would be copied
    // onto itself. Its read-only mode has to be the same afterwards.
    fs::create_directory_symlink(game + "Data/Map", scratch / "data/map");
    fs::permissions(game + "Data/Map/M01/m01.map", fs::perms::owner_read);
    EXPECT_TRUE(Install(Between(game, scratch.Path()))) << hooks.log;
    EXPECT_EQ(fs::status(game + "Data/Map/M01/m01.map").permissions(), fs::perms::owner_read);
}

TEST_F(WholeInstall, CreatesOnlyTheDestinationThatItMay) {
    // The payload is empty from the start, yet the first refusals speak of the folders: those are
    // checked first.
    payload.clear();
    // A folder whose name differs only in case is another folder.
    const std::string sibling = scratch / "r6 INSTALLED";
    fs::create_directory(sibling);
    // Lacks mayCreateDestination, so a folder that does not exist is refused.
    InstallRequest request = {.source = game, .destination = dest};
    ExpectRefusal(request, "The folder " + dest +
                               " does not exist. Choose an existing folder (Browse can make a new one).");
    ExpectRefusal(Between(game, ""), "Choose the Rainbow Six folder and the folder to install Vantral in.");

    // Without a payload, the libraries in the current directory must not be taken for it.
    fs::current_path(scratch / "payload");
    // The default destination may be created without being asked for, and it is recognised in
    // capitals as well. The install therefore gets as far as the payload, with dest made and its
    // sibling untouched.
    request.defaultDestination = ToUpper(dest);
    ExpectRefusal(request, "This setup program is damaged (FFmpeg is missing from it).");
    EXPECT_THAT(hooks.log, HasSubstr("Created " + dest));
    EXPECT_TRUE(fs::is_directory(dest));
    EXPECT_TRUE(fs::is_empty(sibling));
}

TEST_F(WholeInstall, SaysWhatIsWrongWithTheGame) {
    InstallRequest request = Request();
    request.installEagleWatch = true;
    request.language = "klingon";
    ExpectRefusal(request, "Unknown language \"klingon\": Eagle Watch comes in english, french and german.");
    // An empty language is no mistake, so the search for Eagle Watch comes next.
    request.language.clear();
    ExpectRefusal(request,
                  "Eagle Watch was not found: choose the Eagle Watch CD (or a copy of it), the folder with "
                  "ENGLISH\\RainbowSixMP.exe and data, or untick Install Eagle Watch.");
    // Rainbow Six's executable under Eagle Watch's name, with a map of MP01 beside it: enough to
    // be found, but not the right program.
    WriteTree(game, {{"RainbowSixMP.exe", Slurp(game + "RAINBOWSIX.EXE")}, {"Data/Map/MP01/a", ""}});
    ExpectRefusal(request,
                  "This RainbowSixMP.exe cannot be used: it is not the English, French or German Eagle Watch "
                  "executable.");

    // From here on each step adds damage without mending the last, and the newest has to be the
    // one reported. That holds only if the executable is checked first, then the data folder, then
    // Constants.txt.
    fs::remove(game + "CONSTANTS.TXT");
    ExpectRefusal("Constants.txt was not found in " + game);
    fs::remove_all(game + "Data");
    ExpectRefusal("The data folder was not found in " + game);
    const std::string advice =
        "Please use an unprotected v1.04 RainbowSix.exe, such as the one in the GOG version of the game.";
    // A program, but not the game: the advice stands alone. The two bytes of the next case also
    // get the loader's reason.
    Spill(game + "RAINBOWSIX.EXE", Slurp(BuildPath("guests/hello/EagleWatch.exe")));
    ExpectRefusal(advice);
    Spill(game + "RAINBOWSIX.EXE", "MZ");
    ExpectRefusal(advice + " (This RainbowSix.exe cannot be used: the file is too small.)");
    fs::remove(game + "RAINBOWSIX.EXE");
    ExpectRefusal("RainbowSix.exe was not found in " + game);
}

TEST_F(WholeInstall, SaysWhatCannotBeWritten) {
    // Makes Vantral a folder with something in it, which a file cannot replace.
    Spill(dest + "Vantral/in the way", "");
    ExpectRefusal("Could not write " + dest + "Vantral (is Vantral running?)");
    // The half-made file may not stay behind under its working name.
    EXPECT_FALSE(fs::exists(dest + "Vantral.writing"));

    // Root could write despite the modes, and the refusals below would not come. Lives to the end
    // of the test.
    const ObeyFileModes modes;
    fs::permissions(dest, fs::perms::owner_write, fs::perm_options::remove);
    ExpectRefusal(Between(game, dest + "new"), "Could not create " + dest + "new/");
    ExpectRefusal("Could not write " + dest + "libavutil.so.59");

    // An install stops at the libraries, so this step is asked on its own.
    GameExecutable rainbowSix{.bytes = ReadWholeFile(game + "RainbowSix.exe").value()};
    std::optional<GameExecutable> noEagleWatch;
    // Install is bypassed here, so the errors of the last refusal have to be cleared by hand.
    hooks.errors.clear();
    EXPECT_FALSE(RecompileGames(payload, dest, rainbowSix, noEagleWatch, hooks));
    EXPECT_EQ(hooks.errors, NotRecompiled("could not create " + dest + "Vantral setup - recompiling\\"));
    // The folder has to be writable again before its files can be deleted.
    fs::permissions(dest, fs::perms::owner_all);
}

TEST_F(WholeInstall, SaysWhatWentWrongWithTinyCC) {
    const std::string library = dest + "Vantral-recomp-RainbowSix.so";
    // Shell scripts stand in for TinyCC. They fail with a message, with far more output than the
    // 300 characters that are quoted, by a signal and without a word, by success without a
    // library, and by not being a program.
    const std::pair<std::string, std::string> compilers[] = {
        {"#!/bin/sh\necho 'rc_game.c:1: error' >&2; echo; exit 1", "TinyCC stopped: rc_game.c:1: error"},
        {"#!/bin/sh\nhead -c 900000 /dev/zero | tr '\\0' x; exit 1",
         "TinyCC stopped: " + std::string(300, 'x')},
        {"#!/bin/sh\nkill -9 $$", "TinyCC stopped"},
        {"#!/bin/sh\nexit 0", "could not write " + library},
        {"no program", "TinyCC stopped: it could not be started"},
    };
    // An old library must not pass for the new one when the compiler reports success but writes
    // nothing. It also has to be gone in the end.
    Spill(library, "old");
    for (const auto& [script, reason] : compilers) {
        Spill(payload + "tcc/tcc", script);
        ExpectRefusal(NotRecompiled(reason));
    }
    EXPECT_FALSE(fs::exists(library));
    fs::remove(payload + "tcc/tcc");
    ExpectRefusal(NotRecompiled("this setup program is damaged (TinyCC is missing from it)"));
}

TEST_F(WholeInstall, ACompilerThatCannotBeWaitedForHasFailed) {
    // While SIGCHLD is ignored the system discards the exit status of a child, and waiting for it
    // fails. An unknown result has to count as a failure, even with a compiler that works.
    const auto previous = signal(SIGCHLD, SIG_IGN);
    ExpectRefusal(NotRecompiled("TinyCC stopped"));
    // The setting belongs to the whole process and would spoil later tests.
    signal(SIGCHLD, previous);
}

TEST(Payload, IsLookedForBesideTheSetup) {
    const ScratchFolder scratch;
    const std::string bin = scratch / "bin/";
    fs::create_directories(bin);
    EXPECT_EQ(FindPayloadFolder(bin), "");
    // The files of earlier rounds stay, so a later candidate has to win over those before it: with
    // Vantral in both bin and bin/runtime, the answer is runtime.
    for (const std::string candidate : {"", "runtime/", "../share/vantral/"}) {
        Spill(bin + candidate + "Vantral", "");
        EXPECT_EQ(FindPayloadFolder(bin), bin + candidate);
    }
}

TEST(CommandLine, SkipsWhatItDoesNotKnow) {
    // A value is taken as it comes, even --s after --source, but --eaglewatch does not take a
    // following option for its folder. --MIGRATE is unknown because options are told apart by
    // case, while the language is put in small letters. A --source at the very end has no value
    // and changes nothing.
    const std::pair<std::vector<std::string>, InstallRequest> cases[] = {
        {{"--eaglewatch", "--dest", "d", "--source", "--s"},
         {.source = "--s", .destination = "d", .installEagleWatch = true}},
        {{"--eaglewatch", "cd", "--language", "FRENCH", "--MIGRATE", "stray", "--source"},
         {.eagleWatchSource = "cd", .language = "french", .installEagleWatch = true}},
        {{"--migrate", "--ewplans", "x"}, {.migrateSaves = true, .ewMigratePlans = true}},
        {{"--plans", "--ewmigrate"}, {.migratePlans = true, .ewMigrateSaves = true}},
    };
    for (const auto& [arguments, request] : cases) {
        EXPECT_TRUE(ParseCommandLine(arguments) == request) << testing::PrintToString(arguments);
    }
}

}  // namespace
}  // namespace vantral
