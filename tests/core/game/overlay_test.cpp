/*
 * Checks which file a game path leads to once mods and the mission pack are laid over the original
 * data. Files are filled with their own paths, so reading one tells which was chosen. The settings
 * and InitMissionPack switch the layers on, and later tests cover deleting, listing and copying a
 * file before it is written.
 */
#include "core/game/overlay.h"

#include <gmock/gmock.h>
#include <sys/resource.h>

#include <csignal>

#include "common/text.h"
#include "core/platform/errors.h"
#include "core/platform/file.h"
#include "core/platform/path.h"
#include "core/platform/process.h"
#include "core/platform/settings.h"
#include "tests/support/game_folder.h"

namespace vantral {
namespace {

using testing::ElementsAre;

class Overlay : public GameFolderTest {
protected:
    // Each file holds its own path.
    void MakeFiles(std::initializer_list<const char*> paths) {
        for (const char* path : paths) {
            Spill(folder / path, path);
        }
    }

    static std::string Read(std::string_view path) { return Slurp(PathToHostString(ResolveReadPath(path))); }
};

TEST_F(Overlay, ModsReplaceDataButNeverSavedGames) {
    MakeFiles({"data/map/a.map", "data/map/b.map", "data/save/s.sav", "top.txt", "mods/data/Map/A.MAP",
               "mods/data/save/s.sav", "mods/data/top.txt", "mods/mpack/map/b.map"});
    EXPECT_EQ(Read("data\\map\\a.map"), "data/map/a.map");

    settings.useAlternativeAssets = 1;
    // Both the detour through `..` and the case of the names are resolved before the mod is looked
    // up.
    EXPECT_EQ(Read("./DATA/text/../map/a.map"), "mods/data/Map/A.MAP");
    EXPECT_EQ(Read("data\\map\\b.map"), "data/map/b.map");
    EXPECT_EQ(Read("data\\SAVE\\s.sav"), "data/save/s.sav");
    // mods/data/top.txt exists, but the path asked for lies outside the data folder.
    EXPECT_EQ(Read("top.txt"), "top.txt");
    EXPECT_EQ(ResolveReadPath("data\\"), "data\\");

    for (int count = 0; count < 30; ++count) {
        ResolveReadPath("data\\map\\a.map");
    }
    // The replaced map is resolved 31 times in all, yet the log stops growing, so repeated notes
    // are capped.
    EXPECT_EQ(Split(folder.Log(), "\n").size(), 1 + 20);
}

TEST_F(Overlay, EagleWatchsModsComeFirstAndPicturesAreReported) {
    struct Pictures : ModListener {
        void PictureReplaced(std::string_view modPath, std::string_view originalPath) override {
            replaced.push_back(
                ReplaceAll(std::string(modPath) + " " + std::string(originalPath), GameFolder(), ""));
        }
        std::vector<std::string> replaced;
    } pictures;
    // The listener has to be connected before the picture is resolved, or the report is missed.
    modListener.Connect(pictures);
    MakeFiles({"data/a.txt", "data/b.txt", "mpack/sea.RSB", "mods/mpack/a.txt", "mods/data/b.txt",
               "mods/mpack/sea.rsb"});
    settings.useAlternativeAssets = 1;
    InitMissionPack(GameFolder());

    EXPECT_TRUE(OverlayDeleteFile("data\\a.txt"));
    EXPECT_EQ(Read("data\\a.txt"), "mods/mpack/a.txt");
    EXPECT_EQ(Read("mpack\\a.txt"), "mods/mpack/a.txt");
    // With the mission pack on, the copy in mods/data is passed over.
    EXPECT_EQ(Read("data\\b.txt"), "data/b.txt");
    EXPECT_EQ(Read("data\\sea.RSB"), "mods/mpack/sea.rsb");
    // Replaced text files are not reported, and the mod's path keeps the spelling that was asked
    // for.
    EXPECT_THAT(pictures.replaced, ElementsAre("mods\\mpack\\sea.RSB mpack\\sea.RSB"));
}

TEST_F(Overlay, AListingDescribesTheMissionPacksFileAndAFolderIsNoFileToDelete) {
    MakeFiles({"data/map/z.map", "mpack/map/Z.MAP"});
    InitMissionPack(GameFolder());
    const FindList listing = OverlayFindFiles("data\\map\\*.map");
    ASSERT_EQ(listing.size(), 1);
    EXPECT_EQ(listing[0].name, "Z.MAP");
    // The paths are 15 and 14 characters long, so the size tells the two files apart.
    EXPECT_EQ(listing[0].size, std::string("mpack/map/Z.MAP").size());

    MakeFiles({"data/kit/a.kit"});
    EXPECT_FALSE(OverlayDeleteFile("data\\kit"));
    EXPECT_EQ(PlatformGetLastError(), kErrorAccessDenied);
    EXPECT_EQ(OverlayFindFiles("data\\kit").size(), 1);
}

TEST_F(Overlay, ACopyThatFailsHalfWayHidesNothing) {
    const std::string campaign(100000, 'c');
    Spill(folder / "data/save/campaign.sav", campaign);
    InitMissionPack(GameFolder());

    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit fullDisk{campaign.size() / 2, usual.rlim_max};
    // Unless this signal is ignored, writing past the size limit ends the process instead of
    // making the write fail.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &fullDisk);
    const std::optional<std::string> refused = OverlayWritePath("data\\save\\campaign.sav", true);
    // The limit holds for the whole process, so it is lifted before anything else is written.
    setrlimit(RLIMIT_FSIZE, &usual);
    EXPECT_EQ(refused, std::nullopt);
    // Half a copy left here would be found before the intact saved game.
    EXPECT_TRUE(fs::is_empty(folder / "mpack/save"));

    ASSERT_TRUE(OverlayWritePath("data\\save\\campaign.sav", true));
    EXPECT_TRUE(Slurp(folder / "mpack/save/campaign.sav") == campaign);
    EXPECT_EQ(fs::last_write_time(folder / "mpack/save/campaign.sav"),
              fs::last_write_time(folder / "data/save/campaign.sav"));
}

}  // namespace
}  // namespace vantral
