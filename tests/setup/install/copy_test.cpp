// Which of the player's files go where.
#include "setup/install/copy_eagle_watch.h"
#include "setup/install/copy_rainbow_six.h"
#include "setup/install/manifest.h"
#include "tests/setup/support/setup_fixture.h"

namespace vantral {
namespace {

using Copy = SetupTest;

// Eight files, as the first case below counts them. The last is one file in map whose name
// contains backslashes, so it has to stay a single name and lead nowhere.
const Tree stockFiles =
    FilesNamed({"Map/M01/m01.map", "map/extra.map", "PLAN/M01.PLN", "PLAN/m00_fm_obtacle_course.pln",
                "SAVE/DUMMY.SAV", "text/english/a.txt", "other/french/a.txt", R"(map/..\..\..\odd)"});
// Three near misses: a loose file, a folder that merely begins like map, and the English twin of a
// file that is taken in French.
const Tree foreignFiles = FilesNamed({"notes.txt", "mapx/a", "other/english/a.txt"});
// One campaign is a .CMP file together with everything in the folder of the same name, whatever
// the case of either.
const Tree campaigns = FilesNamed({"SAVE/Alpha.CMP", "SAVE/alpha/1.sav", "SAVE/alpha/deep/2.sav"});
const Tree strayFiles = FilesNamed({"SAVE/alpha2/x", "SAVE/alphabet.txt", "SAVE/old/beta.cmp", "SAVE/.cmp"});
// The map in a plan's first line decides whose it is. The leading space keeps " mp01.map" from
// counting as Eagle Watch's, whereas the trailing spaces after MP01.MAP in ewPlans do no harm.
const Tree customPlans = {{"PLAN/mine.pln", "m01.map\r\n"}, {"PLAN/indented.pln", " mp01.map\r\n"}};
const Tree ewCampaigns = FilesNamed({"SAVE/Gamma.mpc", "SAVE/gamma/1.sav"});
const Tree ewPlans = {{"PLAN/theirs.pln", "MP01.MAP  \r\nrest"}};
const Tree playersFiles = campaigns + strayFiles + customPlans + ewCampaigns + ewPlans;

// The source's "map" joins its "Map".
Tree AsInstalled(Tree tree) {
    for (const std::string name : {"map/extra.map", R"(map/..\..\..\odd)"}) {
        // The contents stay as they were: FilesNamed fills a file with its own name, here the
        // spelling in the source.
        tree["M" + name.substr(1)] = name;
        tree.erase(name);
    }
    return tree;
}

TEST_F(Copy, TheOptionsChooseExactlyTheseFilesOfRainbowSix) {
    WriteTree(game + "DATA", stockFiles + foreignFiles + playersFiles);
    const auto longAgo = fs::last_write_time(game) - std::chrono::years(27);
    fs::last_write_time(game + "DATA/SAVE/DUMMY.SAV", longAgo);
    const struct {
        InstallRequest request;
        Tree files;
        const char* line;
    } cases[] = {
        {{},
         stockFiles,
         "  8 files copied.\n  (3 files that are not the game's own left out)\n"
         "  (55 of the game's own files are not in this copy of Rainbow Six)\n"},
        {{.migrateSaves = true}, stockFiles + campaigns, "  saved campaigns migrated: 1 (3 files)\n"},
        {{.migratePlans = true}, stockFiles + customPlans, "  custom plans migrated: 2\n"},
    };
    for (const auto& [request, files, line] : cases) {
        // Each row starts from nothing, so that migrated files of one row cannot show up in the
        // next.
        fs::remove_all(dest);
        hooks = {};
        EXPECT_TRUE(CopyDataFolder(game, dest, request, hooks));
        EXPECT_EQ(ReadTree(dest + "data"), AsInstalled(files));
        EXPECT_THAT(hooks.log, testing::EndsWith(line));
        EXPECT_EQ(fs::last_write_time(dest + "data/SAVE/DUMMY.SAV"), longAgo);
    }
    // Nothing in the source lies in these folders, yet they have to exist afterwards.
    for (const char* folder : {"data/temp", "data/shell/general", "mods/data"}) {
        EXPECT_TRUE(fs::is_directory(dest + folder)) << folder;
    }
}

TEST_F(Copy, WhatCannotBeReadFailsTheInstallAfterTheRestIsCopied) {
    WriteTree(game + "data",
              FilesNamed({"kit/locked", "map/closed/a", "model/unsearchable/b", "video/fine"}));
    fs::permissions(game + "data/kit/locked", fs::perms::none);
    fs::permissions(game + "data/map/closed", fs::perms::none);
    // A folder that may be read but not searched gives up its names and nothing more. So the file
    // b is reported here, but for map/closed the folder itself.
    fs::permissions(game + "data/model/unsearchable", fs::perms::owner_read);
    {
        // Root may ignore file modes, and then nothing here would fail. The object has to live for
        // as long as the copying.
        const ObeyFileModes modes;
        EXPECT_FALSE(CopyDataFolder(game, dest, {}, hooks));
    }
    // The file in kit comes last although kit sorts first: what cannot be listed or looked at is
    // reported ahead of what cannot be opened.
    EXPECT_EQ(hooks.errors,
              "  could not copy data\\map\\closed\n  could not copy data\\model\\unsearchable\\b\n"
              "  could not copy data\\kit\\locked\nSome files could not be copied.");
    EXPECT_EQ(ReadTree(dest + "data"), FilesNamed({"video/fine"}));
    // With their old modes the folders could not be emptied when the scratch folder is cleared
    // away. The locked file needs no such help, since deleting it depends on its folder.
    fs::permissions(game + "data/map/closed", fs::perms::owner_all);
    fs::permissions(game + "data/model/unsearchable", fs::perms::owner_all);
}

TEST_F(Copy, MusicReplacesTheNoteAndTheCodecKeepsItsSpelling) {
    fs::create_directories(dest + "MUSIC");
    CopyMusic(game, dest, hooks);
    EXPECT_THAT(hooks.log, HasSubstr("  the MUSIC folder is now called music\n"));
    // No music in the source leaves a note instead. The comparison with tracks below shows that it
    // goes once there is music.
    EXPECT_EQ(Slurp(dest + "music/PUT MUSIC TRACKS HERE.txt").size(), 231);

    const Tree tracks = FilesNamed({"Track02.ogg", "Disc1/Track03.mp3"});
    WriteTree(game + "Music", tracks);
    CopyMusic(game, dest, hooks);
    EXPECT_EQ(ReadTree(dest + "music"), tracks);

    // Half of the codec is not enough: the second file has to be there before the log speaks of a
    // copy.
    Spill(game + "vct32150.DLL", "codec");
    CopyVoiceCodec(game, dest, hooks);
    EXPECT_THAT(hooks.log, HasSubstr("voice chat works without compression"));
    Spill(game + "MVOICE.VXP", "codec");
    CopyVoiceCodec(game, dest, hooks);
    EXPECT_THAT(hooks.log, HasSubstr("  The voice codec (VCT32150.dll, MVoice.vxp) copied."));
    EXPECT_TRUE(fs::exists(dest + "vct32150.DLL") && fs::exists(dest + "MVOICE.VXP"));
    EXPECT_EQ(hooks.errors, "");
}

TEST_F(Copy, EagleWatchTakesItsLanguageAndLeavesRainbowSixsSavesAndPlans) {
    // Makes 666 + 1 + 1 = 668 files. Of the player's files just the plan for MP01 is among them,
    // because its map is Eagle Watch's.
    const Tree french = NumberedFiles("MAP/MP01/", 666) + FilesNamed({"text/French/a.txt"}) + ewPlans;
    WriteTree(game + "data",
              french + playersFiles + FilesNamed({"text/english/a.txt", "font/a", "notes.txt"}));
    const EagleWatchSource source = {"", DataFolder(game), FindLanguage("french"), true};

    EXPECT_TRUE(CopyEagleWatch(source, dest, {}, hooks));
    EXPECT_EQ(ReadTree(dest + "mpack"), french);
    // Progress comes in steps and not file by file: 27 reports for 668 files.
    EXPECT_EQ(hooks.progress.size(), 27);
    EXPECT_TRUE(fs::is_directory(dest + "mods/mpack"));

    // Only a migration replaces a plan that the player has worked on since.
    Spill(dest + "mpack/PLAN/theirs.pln", "improved");
    EXPECT_TRUE(CopyEagleWatch(source, dest, {.ewMigrateSaves = true}, hooks));
    // The plan's name is in both trees, and the one on the left of the + has to win for "improved"
    // to be expected.
    EXPECT_EQ(ReadTree(dest + "mpack"), (Tree{{"PLAN/theirs.pln", "improved"}} + french + ewCampaigns));
    EXPECT_TRUE(CopyEagleWatch(source, dest, {.ewMigratePlans = true}, hooks));
    EXPECT_EQ(ReadTree(dest + "mpack"), french + ewCampaigns);
    EXPECT_THAT(hooks.log, HasSubstr("  Eagle Watch campaigns migrated: 1 (2 files)\n"));
    EXPECT_THAT(hooks.log, HasSubstr("  Eagle Watch custom plans migrated: 1\n"));
}

TEST_F(Copy, EagleWatchNeedsHalfItsFiles) {
    const EagleWatchSource source = {"", DataFolder(cd)};
    // One file short of half: 1212 / 2 = 606. The plan added below makes up the number.
    WriteTree(cd + "data", NumberedFiles("sound/", 605));
    EXPECT_FALSE(CopyEagleWatch(source, dest, {}, hooks));
    EXPECT_EQ(hooks.errors, "Only 605 of Eagle Watch's 1212 files were found: is this the Eagle Watch CD?");

    // On the CD every plan is Eagle Watch's, whatever map it names. It also counts when it is already there.
    Spill(cd + "data/plan/any.pln", "unknown.map");
    // In the second round the files are in place already and have to be counted just the same.
    for (int time = 0; time < 2; ++time) {
        hooks = {};
        EXPECT_TRUE(CopyEagleWatch(source, dest, {}, hooks));
        EXPECT_THAT(hooks.log,
                    HasSubstr("  606 Eagle Watch files copied to mpack (some of the CD's optional"));
    }
}

TEST_F(Copy, RainbowSixsOwnTextsDoNotDecideEagleWatchsLanguage) {
    // The numbers are files per language. 517 of one language yield to fewer of another: 517
    // English and 211 French give french, 88 English and 517 French give english. On their own,
    // 517 French files still decide. Without any file the answer is english, with no language
    // present.
    const struct {
        int english, french, german;
        const char* language;
        size_t present;
    } cases[] = {
        {0, 0, 0, "english", 0},       {600, 0, 0, "english", 1}, {517, 211, 0, "french", 2},
        {517, 0, 150, "german", 2},    {40, 10, 0, "french", 2},  {600, 10, 0, "english", 2},
        {88, 517, 0, "english", 2},    {0, 517, 0, "french", 1},  {0, 200, 200, "german", 2},
        {605, 211, 207, "english", 3},
    };
    for (const auto& row : cases) {
        // Files left over from the row before would add to the counts.
        fs::remove_all(game);
        WriteTree(game + "data/text/interface", NumberedFiles("English/", row.english) +
                                                    NumberedFiles("French/", row.french) +
                                                    NumberedFiles("German/", row.german));
        const DetectedLanguage detected = DetectEagleWatchLanguage(game);
        EXPECT_STREQ(detected.language->name, row.language) << "row " << &row - cases;
        EXPECT_EQ(detected.languagesPresent, row.present) << "row " << &row - cases;
    }
}

TEST(Manifest, TellsNamedFilesFromThoseBelowAFolder) {
    // A line ending in a backslash stands for all below that folder. A star marks a file that is
    // known but not required, so b.kit is missing from RequiredFiles. Remarks, empty lines and the
    // carriage return are skipped, and the last line needs no line end.
    const Manifest manifest("# remark\nmap\\\r\n\nkit\\a.kit\n*kit\\b.kit");
    EXPECT_TRUE(manifest.Covers("map\\x\\y") && !manifest.Names("map\\x\\y"));
    EXPECT_TRUE(manifest.Covers("kit\\b.kit") && manifest.Names("kit\\b.kit"));
    EXPECT_FALSE(manifest.Covers("kit\\c.kit") || manifest.Covers("maps\\x"));
    EXPECT_THAT(manifest.RequiredFiles(), testing::ElementsAre("kit\\a.kit"));
}

}  // namespace
}  // namespace vantral
