/*
 * These tests check how the lit part of a film's picture is found, remembered and used to place
 * the film on screen. Detection scans the film and stores the result in the settings under its
 * path, with a stamp that ties it to that state of the file. Loading only reads such an entry, and
 * a view crops by it. The tests share the global settings, the current film and the mission pack
 * switch, so what they change has to be put back.
 */
#include "core/sound/film/film_area.h"

#include <thread>

#include "common/text.h"
#include "core/game/current_game.h"
#include "core/platform/ini.h"
#include "core/platform/process.h"
#include "tests/core/sound/films.h"

namespace vantral {
namespace {

using testing::ContainsRegex;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;

// Left, top, right and bottom as fractions of the picture: an eighth is dark at the left, the top
// and the bottom.
constexpr FilmArea kBoxed = {0.125F, 0.125F, 1, 0.875F};

class FilmAreas : public FilmTest {
protected:
    static std::string Entry(std::string_view key) { return IniReadString(SettingsFile(), "FilmAreas", key); }
};

TEST_F(FilmAreas, AreFoundOnceAndKeptUntilTheFilmChanges) {
    Provide("boxed", "Video/A.smk");
    const std::string path = GameFolder() + "Video\\A.smk";
    // Loading never scans, so it finds nothing before the first detection.
    EXPECT_FALSE(FilmAreaLoad(path));
    // Both threads ask for the same film at once and must get the same area, while the log shows
    // only one scan.
    std::thread rival([&] { EXPECT_EQ(FilmAreaDetect(path), kBoxed); });
    EXPECT_EQ(FilmAreaDetect(path), kBoxed);
    rival.join();
    EXPECT_THAT(folder.Log(), HasSubstr("video: video\\a.smk: picture area 12%-100% across, 12%-88% down"));
    EXPECT_THAT(folder.Log(), Not(ContainsRegex("picture area.*picture area")));

    const std::string entry = Entry("video\\a.smk");
    EXPECT_THAT(entry, MatchesRegex("[0-9]+:01[0-9a-f]{14}:0.12500,0.12500,1.00000,0.87500"));
    // The stamp runs up to and including the last colon, so the values below are stored as if they
    // belonged to the present file.
    const std::string stamp = entry.substr(0, entry.rfind(':') + 1);
    // In turn: no width, an edge beyond 1, three numbers, not a number, nothing, and a word that
    // only begins like a valid one.
    for (const char* malformed : {"0.5,0,0.5,1", "0,0,1,1.5", "0,0,1", "nan,0,1,1", "", "wholes"}) {
        IniWriteString(SettingsFile(), "FilmAreas", "video\\a.smk", stamp + malformed);
        EXPECT_FALSE(FilmAreaLoad(path)) << malformed;
    }

    IniWriteString(SettingsFile(), "FilmAreas", "video\\a.smk", stamp + "whole");
    // The film is really boxed, so getting the whole picture proves that the stored entry was used
    // without a new scan.
    EXPECT_EQ(FilmAreaDetect(path), FilmArea{});
    // The new write time no longer matches the stamp, so the film is scanned again.
    fs::last_write_time(folder / "Video/A.smk", fs::file_time_type::clock::now() + std::chrono::hours(1));
    EXPECT_EQ(FilmAreaDetect(path), kBoxed);
}

TEST_F(FilmAreas, AreWholeWhenTooLittleIsLit) {
    Provide("three-rows", "rows.smk");
    Provide("speck", "speck.smk");
    Spill(folder / "empty.smk", "");
    for (const char* name : {"rows.smk", "speck.smk", "empty.smk"}) {
        EXPECT_EQ(FilmAreaDetect(name), FilmArea{}) << name;
        // The negative result is stored too, even for a file without content.
        EXPECT_THAT(Entry(name), testing::EndsWith(":whole"));
    }
}

TEST_F(FilmAreas, AreNotKeptUnderNamesThatWouldBreakTheSettings) {
    // An equals sign would end the key early, and a line break could start a section of its own.
    // The area is still found, but nothing is written.
    for (const char* name : {"a=b.smk", "a\n[Display]\nb.smk"}) {
        Provide("boxed", name);
        EXPECT_EQ(FilmAreaDetect(name), kBoxed);
    }
    EXPECT_EQ(Slurp(folder / "Vantral.ini"), "");
}

TEST_F(FilmAreas, OfAReplacementComeFromTheFilmOfTheSameShape) {
    ProvideFfmpeg(folder.Path());
    Provide("boxed", "a.smk");
    MakeMedia(folder / "a.mp4", "-f lavfi -i color=white:s=128x64:d=0.2");
    {
        const OpenFilm film("a.smk");
        // A replacement of the original's shape takes over the original's area, although it is lit
        // all over itself.
        EXPECT_EQ(currentFilm->view.area, kBoxed);
        EXPECT_THAT(folder.Log(), HasSubstr("video: a.mp4: the picture area of a.smk"));
    }

    // Only its later part is lit, so it takes seeking to find.
    MakeMedia(folder / "a.mp4",
              "-f lavfi -i color=white:s=64x32:d=4,fade=in:st=2:d=0.1,pad=64:64:0:16 -g 10 -qp 0");
    const OpenFilm film("a.smk");
    // The 32 lit rows start at row 16 of 64, so they reach from 0.25 to 0.75.
    EXPECT_EQ(currentFilm->view.area, (FilmArea{0, 0.25F, 1, 0.75F}));
}

TEST_F(FilmAreas, AreScannedInTheOrderOfNeed) {
    missionPackMode = true;
    for (const char* name : {"a.smk", "endsplash.smk", "mpintro.smk", "SPLASH.SMK", "notes.txt", "z.smk"}) {
        Provide("boxed", fs::path("mpack/video") / name);
    }
    Provide("boxed", "data/video/other.smk");
    fs::create_directory(folder / "mpack/video/folder.smk");
    FilmScanStart();
    // The film z.smk comes last in the order, so its log line shows that the others are done.
    ASSERT_TRUE(WaitUntil([&] { return Contains(folder.Log(), "z.smk"); }));
    missionPackMode = false;

    std::string order;
    for (const IniLine& line : IniReadSection(SettingsFile(), "FilmAreas")) {
        order += ReplaceAll(line.key, "mpack\\video\\", " ");
    }
    // The two opening films go first and the rest follow by name. The text file, the folder named
    // like a film and the film outside the mission pack are passed over.
    EXPECT_EQ(order, " splash.smk mpintro.smk a.smk endsplash.smk z.smk");
}

class FilmOnScreen : public FilmTest {
protected:
    static constexpr Rect kPlace = {10, 20, 330, 260};

    // Declared before the view, whose game buffer points into it.
    const Bytes surface = Bytes(100);
    FilmView view{.picture = {.size = {1, 1}, .pixels = {0}}, .path = "a.smk", .gameBuffer = &surface[50]};
};

TEST_F(FilmOnScreen, FollowsTheGamesCopies) {
    // The film's buffer starts at byte 50. This copy ends just before it and the next starts just
    // after it, so neither shows the film.
    view.NoteGameCopy(ByteSpan(surface).first(50), kPlace, 100);
    view.NoteGameCopy(ByteSpan(surface).subspan(51), kPlace, 100);
    EXPECT_FALSE(view.Placement(100));
    view.NoteGameCopy(surface, kPlace, 100);
    // A copy noted at 100 keeps the film on screen up to and including 600, and no longer.
    EXPECT_EQ(view.Placement(600).value().rect, kPlace);
    EXPECT_FALSE(view.Placement(601));
}

TEST_F(FilmOnScreen, FollowsTheModeAndALateScan) {
    Provide("boxed", "a.smk");
    settings.movies = MovieMode::kSkip;
    view.NoteGameCopy(surface, kPlace, 5000);
    EXPECT_EQ(view.Placement(5000).value().crop, FilmArea{});
    FilmAreaDetect("a.smk");
    view.NoteGameCopy(surface, kPlace, 6000);
    // The view found no area at 5000 and looks again only when more than 1000 has passed, so the
    // area detected meanwhile appears at 6001.
    EXPECT_EQ(view.Placement(6000).value().crop, FilmArea{});
    EXPECT_EQ(view.Placement(6001).value().crop, kBoxed);
    EXPECT_FALSE(view.Placement(6001).value().stretch);

    settings.movies = MovieMode::kStretch;
    EXPECT_TRUE(view.Placement(6001).value().stretch);
    settings.movies = MovieMode::kOriginal;
    // In original mode the game's own picture is left alone, but a replacement still has to be
    // drawn, and then uncropped.
    EXPECT_FALSE(view.Placement(6001));
    view.isReplacement = true;
    EXPECT_EQ(view.Placement(6001).value().crop, FilmArea{});
}

}  // namespace
}  // namespace vantral
