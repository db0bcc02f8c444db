/*
 * Checks films from two sides: what a guest receives through the multimedia stream, and what a
 * player sees on a virtual display. An OpeningFilm test puts a film in place, chooses how films
 * are shown, and compares spots of the screen before a key press lets the game go on. Files and
 * settings stay in the installation from one run to the next, so the order of the steps within a
 * test matters.
 */
#include "tests/support/media.h"
#include "tests/system/harness/installation.h"

namespace vantral {
namespace {

constexpr Rgb kBlack = {0, 0, 0};
constexpr Rgb kRed = {255, 0, 0};
constexpr Rgb kBlue = {0, 0, 255};
constexpr Rgb kBackdrop = {32, 65, 130};

TEST(MediaStream, DeliversEveryFrameAndThenItsEnd) {
    const Installation game("media_stream");
    // At 10 frames a second, 0.3 seconds make three frames. N is the frame's number, so they are
    // wholly red, green and blue in turn, and a lost or swapped one shows by its colour.
    MakeMedia(game / "data/video/colours.avi",
              "-f lavfi -i "
              "color=s=64x48:r=10:d=0.3,format=gbrp,geq=r=255*eq(N\\,0):g=255*eq(N\\,1):b=255*eq(N\\,2) "
              "-f lavfi -i sine=d=0.3 -c:v rawvideo -pix_fmt bgr24 -c:a adpcm_ima_wav");
    // The first 100 bytes end within the AVI's headers, before any frame.
    Spill(game / "data/video/garbled.avi", Slurp(game / "data/video/colours.avi").substr(0, 100));
    EXPECT_EQ(game.Run(), 0);
    EXPECT_THAT(game.Log(), HasSubstr("colours.avi (64x48, rawvideo, adpcm_ima_wav)"));
    EXPECT_THAT(game.Log(), HasSubstr("colours.avi at frame 3"));
    EXPECT_THAT(game.Log(), HasSubstr("garbled.avi could not be played"));
    EXPECT_THAT(game.Log(), HasSubstr("video: multimedia stream asked for {b502d1bd-9a57-11d0}"));
}

// On a screen of 16:9, which is the shape of the stand-in's film without its bars.
class OpeningFilm : public testing::Test {
protected:
    using Spots = std::initializer_list<std::tuple<int, int, Rgb>>;

    // Only the film's own name is kept, so one from the EagleWatch folder also lands in
    // data/video.
    void Provide(const fs::path& film) {
        Spill(game / "data/video" / film.filename(), Slurp(BuildPath("standin") / film));
    }

    void ExpectOnScreen(Spots spots, int frames) {
        RunningGame running = game.Start({.display = &display});
        ASSERT_TRUE(running.WaitForReport("holding"));
        // The spots must all fit in one and the same screenshot. It is taken again until they do,
        // since the report does not prove that the picture has reached the screen.
        EXPECT_TRUE(running.WaitFor([&] {
            const Picture screen = display.Screenshot();
            return std::all_of(spots.begin(), spots.end(), [&](const auto& spot) {
                const auto& [x, y, colour] = spot;
                return screen.At(x, y).Near(colour);
            });
        }));
        display.PressKey("space");
        EXPECT_EQ(running.Wait(), 0);
        EXPECT_THAT(game.Report(), HasSubstr("film: " + std::to_string(frames) + " frames shown"));
    }

    // The spots lie within four pixels of the screen's edges, where a remaining bar would cover
    // them.
    void ExpectCropped() { ExpectOnScreen({{2, 2, kRed}, {850, 2, kBlue}, {850, 477, kBackdrop}}, 24); }

    // 480 * 16 / 9 is 853.3, rounded up to an even width.
    const VirtualDisplay display{854, 480};
    const Installation game{"opening_film"};
};

TEST_F(OpeningFilm, IsCroppedAndCachedOrShownAsTheGameDrawsIt) {
    Provide("RainbowSix/data/video/intro.smk");
    game.Set("Debug", "SoundDump", "1");
    ExpectCropped();
    EXPECT_EQ(CountOccurrences(game.Log(), "intro.smk: picture area 0%-100% across, 12%-88% down"), 1);
    // The fractions are left, top, right and bottom: 0.125 and 0.875 are what the log rounds to
    // 12% and 88%.
    EXPECT_THAT(Slurp(game / "Vantral.ini"), HasSubstr(":0.00000,0.12500,1.00000,0.87500"));
    const std::vector<int16_t> mix = DecodeSound(game / "vantral_mix.wav");
    // Comparing the loudest samples needs no alignment in time, and two steps of a 16-bit sample
    // are left for rounding.
    EXPECT_NEAR(std::ranges::max(mix), std::ranges::max(DecodeSound(game / "data/video/intro.smk")), 2);

    game.Set("Display", "Movies", "Original");
    // A 4:3 picture 480 high is 640 wide and starts at (854 - 640) / 2 = 107, so x = 50 is beside
    // it and x = 120 inside. The film's own bar takes 12.5% of 480, or 60 rows: y = 30 is in it
    // and y = 70 below.
    ExpectOnScreen({{50, 240, kBlack}, {120, 30, kBlack}, {120, 70, kRed}, {120, 400, kBackdrop}}, 24);
    EXPECT_THAT(game.Log(), Not(HasSubstr("picture area")));
}

TEST_F(OpeningFilm, IsReplacedUnlessFfmpegIsMissing) {
    Provide("RainbowSix/data/video/intro.smk");
    MakeMedia(game / "data/video/intro.mp4", "-f lavfi -i color=0x20C040:s=320x180:d=1 -pix_fmt yuv420p");
    game.Set("Display", "Movies", "Stretch");
    {
        // The block ends this game before a library is removed and the next game starts.
        RunningGame running = game.Start({.display = &display});
        ASSERT_TRUE(running.WaitForReport("holding"));
        EXPECT_TRUE(running.WaitFor([&] {
            // All 409,920 pixels must match, within the tolerance of 8 that absorbs the losses of
            // video encoding.
            return display.Screenshot().Count({0x20, 0xC0, 0x40}) == 854 * 480;
        }));
        display.PressKey("space");
        EXPECT_EQ(running.Wait(), 0);
    }
    fs::remove(game / "libavcodec.so.61");
    // The setting is still Stretch and the mp4 still there, but without the library the game's own
    // film has to appear.
    ExpectCropped();
    EXPECT_EQ(CountOccurrences(game.Log(), "video: the FFmpeg DLLs are not beside Vantral.exe"), 1);
}

TEST_F(OpeningFilm, OfEagleWatchIsCroppedOrSkipped) {
    Provide("EagleWatch/data/video/mpintro.avi");
    ExpectCropped();

    game.Set("Display", "Movies", "Skip");
    // No key is pressed, as there is no frame to hold: the game must come to its end by itself.
    EXPECT_EQ(game.Run({.display = &display}), 0);
    EXPECT_THAT(game.Report(), HasSubstr("film: 0 frames shown"));
    EXPECT_THAT(game.Log(), HasSubstr("video: mpintro.avi skipped (MOVIES: SKIP)"));
}

}  // namespace
}  // namespace vantral
