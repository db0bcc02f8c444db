/*
 * Checks the file helpers that let names in the game's Windows spelling work on a case-sensitive
 * disk. The path functions turn backslashes into slashes and look for the spelling that the disk
 * has; copying, removing, listing and placing output are then tried on small trees in a scratch
 * folder. Several trees hold names that differ only in case, names with backslashes in them, or
 * links that lead elsewhere.
 */
#include "setup/files/files.h"

#include <cstdlib>

#include "setup/files/listing.h"
#include "setup/files/output_tree.h"
#include "setup/files/paths.h"
#include "tests/setup/support/setup_fixture.h"

namespace vantral {
namespace {

using testing::ElementsAre;
using testing::Field;

class Files : public testing::Test {
protected:
    ScratchFolder scratch;
    // Ends in a slash, so that the tests can append names to it directly.
    std::string root = scratch / "";
};

TEST(Paths, AreMadeAbsoluteByTheirTextAlone) {
    setenv("HOME", "/home/player/", 1);
    const std::string here = fs::current_path();
    const std::pair<std::string, std::string> cases[] = {
        {"~/x/../y/./z/", "/home/player/y/z/"},
        {R"(\a\\b\..\c)", "/a/c"},
        {"/../..", "/"},
        {"/a/b/..", "/a"},
        {"~x", here + "/~x"},
        {"", here},
    };
    // In the first case x is cancelled by the .. after it and the lone dot goes, while the slash
    // at the end stays.
    for (const auto& [path, absolute] : cases) {
        EXPECT_EQ(AbsolutePath(path), absolute) << path;
    }
    EXPECT_EQ(FolderWithSlash(R"(a\\)"), "a/");
    EXPECT_EQ(FolderWithSlash("/"), "/");
}

TEST_F(Files, GamePathsFindTheDisksSpelling) {
    WriteTree(root, FilesNamed({"Data/Map/MP01/a.MAP", "Data/save/x", "Data/SAVE/x"}));
    EXPECT_EQ(ResolveGamePath(root + R"(data\\map/mp01\)"), root + "Data/Map/MP01/");
    // Both save and SAVE exist, and the exact spelling wins.
    EXPECT_EQ(ResolveGamePath(root + R"(DATA\SAVE\X)"), root + "Data/SAVE/x");
    // Nothing is called New, so the rest of the path stays as it was given.
    EXPECT_EQ(ResolveGamePath(root + R"(data\New\map)"), root + "Data/New/map");
    EXPECT_EQ(ActualFileName(root + "data/map/"), "Map");
    EXPECT_EQ(ActualFileName(root + "data/none"), "");
    fs::current_path(root);
    EXPECT_EQ(ResolveGamePath(R"(data\map\mp01\A.map)"), "Data/Map/MP01/a.MAP");

    EXPECT_TRUE(MakeFolders(root + R"(DATA\map\New\Deep)"));
    EXPECT_TRUE(fs::is_directory(root + "Data/Map/New/Deep"));
    // Here x is a file, so no folder can be made below it.
    EXPECT_FALSE(MakeFolders(root + "data/save/x/y"));
}

TEST_F(Files, ACopyReplacesAReadOnlyFileAndKeepsTheTime) {
    const std::string contents(200'000, 'n');
    WriteTree(root, {{"from", contents}, {"TO", "old"}});
    // A time far in the past shows whether the copy takes over the source's time or gets the
    // present one.
    fs::last_write_time(root + "from", fs::last_write_time(root + "from") - std::chrono::years(27));
    fs::permissions(root + "TO", fs::perms::owner_read);
    const ObeyFileModes modes;
    EXPECT_TRUE(CopyFileKeepTime(root + "FROM", root + "to"));
    EXPECT_EQ(Slurp(root + "TO"), contents);
    EXPECT_EQ(fs::last_write_time(root + "TO"), fs::last_write_time(root + "from"));
    EXPECT_FALSE(CopyFileKeepTime(root + "none", root + "to"));
    EXPECT_TRUE(fs::exists(root + "TO"));
}

TEST_F(Files, RemoveTreeStaysInsideItsFolder) {
    const Tree outside = FilesNamed({"keep/precious"});
    // The last name is a single file in work with backslashes in its name. Read as a path, it
    // would lead to keep/precious.
    WriteTree(root, outside + FilesNamed({"work/sub/a", "work/SUB/A", R"(work/..\keep\precious)"}));
    fs::create_directory_symlink(root + "keep", root + "work/sub/link");
    fs::create_directory_symlink(root + "keep", root + "linked work");
    RemoveTree(root + "WORK\\");
    RemoveTree(root + "linked work/");
    EXPECT_EQ(ReadTree(root), outside);
    EXPECT_FALSE(fs::exists(root + "work"));
}

TEST_F(Files, AListingFollowsLinksButNotCycles) {
    WriteTree(root, FilesNamed({"data/b", "data/A/Z", "data/C", "elsewhere/film"}));
    // Relative to data/A this is data itself, so following it blindly would not end.
    fs::create_directory_symlink("..", root + "data/A/up");
    fs::create_directory_symlink("../elsewhere", root + "data/video");
    fs::create_symlink("self", root + "data/self");
    fs::create_symlink("gone", root + "data/dangling");
    const Listing listing = ListFilesRelative(root + "DATA");
    const auto at = [](const char* path) { return Field(&ListedEntry::path, path); };
    // The order ignores case: by bytes, C would come before b.
    EXPECT_THAT(listing.files, ElementsAre(at("A/Z"), at("b"), at("C"), at("video/film")));
    EXPECT_EQ(listing.files.front().gameName, "a\\z");
    EXPECT_TRUE(listing.unreadable.empty());
}

TEST_F(Files, AnOutputTreeJoinsNamesThatDifferOnlyInCase) {
    WriteTree(root, FilesNamed({"Old/File"}));
    OutputTree tree(root);
    EXPECT_EQ(tree.PlaceFile("old/FILE"), root + "Old/File");
    EXPECT_EQ(tree.PlaceFile("OLD//New/a"), root + "Old/New/a");
    // The test writes no file a in between, so this spelling has to come from the call before.
    EXPECT_EQ(tree.PlaceFile("old/NEW/A"), root + "Old/New/a");
    EXPECT_TRUE(fs::is_directory(root + "Old/New"));
}

}  // namespace
}  // namespace vantral
