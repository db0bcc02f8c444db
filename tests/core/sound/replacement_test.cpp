/*
 * Tests films that replace the game's own: media files are generated, decoded on a background
 * decoder and compared with the pictures of another decoder. Some tests start the decoder directly
 * and drain its picture queue; the others go through OpenFilm, where the choice between candidate
 * files and the fallback to the game's film become visible. The log tells which file was chosen
 * and why one was rejected.
 */
#include "common/text.h"
#include "core/sound/film/film_decoder.h"
#include "tests/core/sound/damage.h"
#include "tests/core/sound/films.h"
#include "tests/support/picture.h"

namespace vantral {
namespace {

using testing::HasSubstr;
using testing::Not;

// Half a second at 10 pictures per second makes 5 pictures. The trailing space allows further
// options to follow.
constexpr std::string_view kTestCard = "-f lavfi -i testsrc=s=72x48:r=10:d=0.5 ";
constexpr std::string_view kTone = "-f lavfi -i sine=r=48000:d=0.5 ";
constexpr Size kScreen = {640, 480};

// Red is in the lowest byte and the top byte is dropped: 0xFF40C020 becomes 0x20, 0xC0, 0x40.
Rgb ColourOf(uint32_t rgba) {
    return {static_cast<uint8_t>(rgba), static_cast<uint8_t>(rgba >> 8), static_cast<uint8_t>(rgba >> 16)};
}

// The first picture is kept outside the queue, so it has to be put in front. An empty result from
// Pop ends the list, and the wait for a picture is limited to two minutes.
std::vector<FilmFrame> AllPictures(StartedFilm& film) {
    std::vector<FilmFrame> pictures = {film.firstPicture};
    while (auto picture = film.queue->Pop(std::chrono::minutes(2))) {
        pictures.push_back(std::move(*picture));
    }
    return pictures;
}

class Replacement : public FilmTest {
protected:
    void SetUp() override {
        ProvideFfmpeg(folder.Path());
        settings.movies = MovieMode::kOriginal;
    }
};

TEST_F(Replacement, DecodesWhatPlayersAndTheGameHave) {
    // The cases vary container, codecs, bit depth and channel count. The timestamps of d.webm
    // start 5 seconds late, yet its first picture is still expected at time 0.
    const struct {
        const char* file;
        const char* options;
        const char* decoders;
    } cases[] = {
        {"a.mp4", "-c:v libx264 -pix_fmt yuv420p -c:a aac", "h264, aac"},
        {"b.mkv", "-c:v libx265 -pix_fmt yuv420p10le -c:a ac3 -ac 6", "hevc, ac3"},
        {"c.webm", "-c:v libvpx-vp9 -pix_fmt yuv420p -c:a libopus", "vp9, opus"},
        {"d.webm", "-c:v libvpx -pix_fmt yuv420p -c:a libvorbis -output_ts_offset 5", "vp8, vorbis"},
        {"e.mov", "-c:v mpeg4 -c:a libmp3lame", "mpeg4, mp3float"},
        {"f.mkv", "-c:v mjpeg -pix_fmt yuvj420p -c:a flac", "mjpeg, flac"},
        {"g.avi", "-c:v cinepak -c:a adpcm_ms", "cinepak, adpcm_ms"},
        {"h.avi", "-c:v msvideo1 -c:a pcm_u8 -ac 2", "msvideo1, pcm_u8"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.file);
        MakeMedia(folder / each.file, std::string(kTestCard).append(kTone) + each.options);
        auto film = FilmStartDecoder(each.file);
        ASSERT_TRUE(film);
        EXPECT_THAT(folder.Log(),
                    HasSubstr(FormatToString("video: playing %s (72x48, %s)", each.file, each.decoders)));

        const std::vector<FilmFrame> pictures = AllPictures(*film);
        const std::vector<uint32_t> expected = DecodePictures(folder / each.file);
        ASSERT_EQ(pictures.size() * 72 * 48, expected.size());
        size_t different = 0;
        for (size_t number = 0; number < pictures.size(); ++number) {
            // Pictures are 100,000 microseconds apart, so number 3 is due at 300,000. The
            // tolerance of one millisecond leaves room for containers with coarser timestamps.
            EXPECT_NEAR(pictures[number].timeMicros, number * 100'000, 1000);
            for (size_t index = 0; const uint32_t pixel : pictures[number].pixels) {
                different += ColourOf(pixel).Near(ColourOf(expected[number * 72 * 48 + index++]), 24) ? 0 : 1;
            }
        }
        // The two enlarge chroma differently, which shows at sharp edges.
        EXPECT_LT(different, expected.size() / 20);
        // Lossy codecs may pad the sound, so its length is compared loosely.
        EXPECT_NEAR(film->sound->BufferedSeconds(), 0.5, 0.06);
    }
}

TEST_F(Replacement, HasTheRightColoursToItsLastColumn) {
    // The first two files name no matrix, and the small one expects BT.601 while the tall one
    // expects BT.709. In the third, an explicit tag overrides what its small size would suggest,
    // and the fourth uses full range. Widths of 642 and 70 leave a remainder when columns are
    // handled in groups of 4 or more.
    const std::pair<const char*, const char*> cases[] = {
        {"642x480", "scale=out_color_matrix=bt601"},
        {"64x720", "scale=out_color_matrix=bt709"},
        {"70x48", "scale=out_color_matrix=bt709 -colorspace bt709"},
        {"64x48", "scale=out_color_matrix=bt601:out_range=pc -color_range pc"},
    };
    for (const auto& [size, conversion] : cases) {
        MakeMedia(
            folder / "a.mp4",
            FormatToString("-f lavfi -i color=0x20C040:s=%s,format=rgb24 -frames:v 1 -pix_fmt yuv420p -vf %s",
                           size, conversion));
        const auto film = FilmStartDecoder("a.mp4");
        ASSERT_TRUE(film);
        // The last pixel lies in the last column, which the first pixel alone would not cover.
        for (const uint32_t pixel : {film->firstPicture.pixels.front(), film->firstPicture.pixels.back()}) {
            EXPECT_TRUE(ColourOf(pixel).Near({0x20, 0xC0, 0x40}, 4)) << size << " " << ColourOf(pixel);
        }
    }
}

TEST_F(Replacement, TakesTheFilmsPlaceAndMayChangeItsSize) {
    MakeMedia(folder / "1.h264", "-f lavfi -i color=white:s=128x96 -frames:v 2");
    MakeMedia(folder / "2.h264", "-f lavfi -i color=black:s=32x16 -frames:v 2");
    // Joining two raw streams yields one film that changes from 128x96 to 32x16 after two
    // pictures.
    Spill(folder / "both.h264", Slurp(folder / "1.h264") + Slurp(folder / "2.h264"));
    MakeMedia(folder / "v.1/a.webm", kTestCard);
    // Raw H.264 has no timestamps of its own, so they are computed from the picture's number.
    MakeMedia(folder / "v.1/a.mkv", "-i both.h264 -c copy -bsf:v setts=ts=N*DURATION");
    // A folder with a candidate's name has to be passed over.
    fs::create_directory(folder / "v.1/a.mp4");

    // The dot is in the folder's name and the file has no extension, so the extension must not be
    // looked for in the whole path.
    const OpenFilm film("v.1\\a");
    ASSERT_TRUE(film);
    EXPECT_THAT(folder.Log(), HasSubstr("a.mkv (128x96, h264, no sound)"));
    // The header reports the game's screen size instead of the file's, and a frame count that is
    // out of reach while the end is unknown.
    EXPECT_EQ(std::tuple(film->width, film->height, film->frameCount), std::tuple(640, 480, 0x7FFFFFFF));
    // Two white pictures, then two black ones. White must cover the whole screen, as 128x96 has
    // the same proportions as 640x480.
    for (const uint16_t colour : {0xFFFF, 0xFFFF, 0, 0}) {
        ASSERT_FALSE(film.AtEnd());
        const auto buffer = film.Draw(kScreen);
        EXPECT_EQ(std::ranges::count(buffer, colour), std::ssize(buffer));
        film.Advance();
    }
    EXPECT_TRUE(film.AtEnd());
}

TEST_F(Replacement, LetsItsDecoderGoWhenClosedEarly) {
    MakeMedia(folder / "a.mp4", "-f lavfi -i testsrc=s=64x48:d=5 -f lavfi -i sine=d=5");
    auto film = FilmStartDecoder("a.mp4");
    ASSERT_TRUE(film);
    // The weak pointer sees when the last owner of the sound is gone. The test gives up its own
    // share with film.reset(), so what remains to wait for is the decoder's.
    const std::weak_ptr sound = film->sound;
    film->queue->Close();
    film.reset();
    EXPECT_TRUE(WaitUntil([&] { return sound.expired(); }));
}

TEST_F(Replacement, FallsBackToTheGamesFilmWhenDamaged) {
    Provide("mono16", "a.smk");
    MakeMedia(folder / "a.mkv", std::string(kTestCard).append(kTone) + "-pix_fmt yuv420p");
    Spill(folder / "a.mp4", "");
    // Six frames identify the game's film, since a replacement reports 0x7FFFFFFF.
    EXPECT_EQ(OpenFilm("a.smk")->frameCount, 6);
    EXPECT_THAT(folder.Log(), HasSubstr("video: a.mp4 could not be opened"));
    EXPECT_THAT(folder.Log(), HasSubstr("video: a.mp4: no pictures decoded"));

    MakeMedia(folder / "a.mp4", kTone);
    EXPECT_EQ(OpenFilm("a.smk")->frameCount, 6);
    EXPECT_THAT(folder.Log(), HasSubstr("video: a.mp4: no picture this player can decode"));
    // The intact a.mkv is not tried after a.mp4 fails; the game's film is next.
    EXPECT_THAT(folder.Log(), Not(HasSubstr("a.mkv")));

    // With a.mp4 gone, the damaged copies of a.mkv are what gets tried. Whichever film opens must
    // reach its end, and Advance throws if it stalls.
    fs::remove(folder / "a.mp4");
    for (const std::string& copy : DamagedCopies(Slurp(folder / "a.mkv"), 20, 800)) {
        Spill(folder / "a.mkv", copy);
        const OpenFilm film("a.smk");
        ASSERT_TRUE(film);
        while (!film.AtEnd()) {
            film.Advance();
        }
    }
}

}  // namespace
}  // namespace vantral
