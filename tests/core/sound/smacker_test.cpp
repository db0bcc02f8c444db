/*
 * Tests the game's own film format on two levels. SmackerFile is decoded directly and compared
 * with another decoder, while OpenFilm goes through the library calls that the game makes and
 * checks buffers, timing and sound. Samples are patched at fixed header offsets to produce odd
 * sizes, oversized trees and sound that does not fit. Sound is observed through snapshots of the
 * mixer's streams, and currentFilm shows which film is in charge.
 */
#include "common/byte_writer.h"
#include "core/sound/film/smacker_file.h"
#include "core/sound/mixer/mixer.h"
#include "tests/core/sound/damage.h"
#include "tests/core/sound/films.h"

namespace vantral {
namespace {

using testing::Each;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr Size kStored = {32, 16};

// Packs a pixel as 5-6-5 or 5-5-5, depending on the bits for green. Pure red, 0xFF0000FF, becomes
// 0xF800 with 6 bits and 0x7C00 with 5.
uint16_t Packed(uint32_t rgba, int greenBits) {
    const uint32_t red = rgba & 0xFF;
    const uint32_t green = rgba >> 8 & 0xFF;
    const uint32_t blue = rgba >> 16 & 0xFF;
    return (red >> 3) << (5 + greenBits) | (green >> (8 - greenBits)) << 5 | blue >> 3;
}

// Copies the streams under the lock, so a test can examine them without holding it. The result is
// a snapshot: call again to see a change.
std::vector<PcmQueue> Streams() {
    const std::lock_guard lock(soundMutex);
    std::vector<PcmQueue> copies;
    for (const PcmQueue* stream : mixer.pcmStreams) {
        copies.push_back(*stream);
    }
    return copies;
}

using Smacker = FilmTest;

TEST_F(Smacker, DecodesAsAnotherDecoderDoes) {
    for (const char* sample : {"stereo16", "mono16", "stereo8", "unpacked8", "padded8", "ornate"}) {
        Provide(sample, "a.smk");
        auto film = SmackerFile::Open("a.smk", SmackerFile::Tracks::kPictureAndSound);
        ASSERT_TRUE(film) << sample;
        std::vector<uint32_t> pixels;
        std::vector<int16_t> samples;
        // The first frame is ready once the file is open, so it is drawn before Next is called.
        // Starting with Next would lose it.
        do {
            FilmFrame frame;
            film->Draw(frame);
            std::ranges::copy(frame.pixels, std::back_inserter(pixels));
            std::ranges::copy(film->Samples(), std::back_inserter(samples));
        } while (film->Next());
        // The other decoder goes on to show a ring frame.
        std::vector<uint32_t> expected = DecodePictures(Sample(sample));
        // Six frames of 32x16 are 3072 pixels; what the other decoder adds after them is cut off.
        expected.resize(6 * PixelCount(kStored));
        EXPECT_EQ(pixels, expected) << sample;
        EXPECT_EQ(samples, DecodeSound(Sample(sample))) << sample;
    }
}

TEST_F(Smacker, MayEndWithinABlock) {
    constexpr size_t kSizeOffset = 4;
    // Pictures are coded in blocks of 4x4. 29x14 still needs 8 by 4 blocks, just as 32x16 does, so
    // the sample's data remains valid and only the edge blocks are cut.
    constexpr Size kSize = {29, 14};
    const std::vector<uint32_t> whole = DecodePictures(Sample("mono16"));
    // The five bytes are the whole width, lowest byte first, and the lowest byte of the height.
    Spill(folder / "a.smk",
          Slurp(Sample("mono16")).replace(kSizeOffset, 5, {kSize.width, 0, 0, 0, kSize.height}));
    const OpenFilm film("a.smk");
    ASSERT_TRUE(film);
    EXPECT_EQ(std::tuple(film->width, film->height), std::tuple(kSize.width, kSize.height));
    for (int index = 0; const uint16_t pixel : film.Draw(kSize)) {
        // Rows of the smaller picture are mapped to the wider original: index 30 is row 1, column
        // 1, which is pixel 33 there.
        ASSERT_EQ(pixel, Packed(whole[index / kSize.width * kStored.width + index % kSize.width], 6))
            << index;
        ++index;
    }
}

TEST_F(Smacker, DrawsWithinTheGamesBuffer) {
    Provide("mono16", "a.smk");
    const std::vector<uint32_t> expected = DecodePictures(Sample("mono16"));
    // The name differs from the file's in case and must still find it.
    const OpenFilm film("A.SMK");
    ASSERT_TRUE(film);
    EXPECT_EQ(std::tuple(film->width, film->height, film->frameCount, film->msPerFrame),
              std::tuple(32, 16, 6, 67));

    // The larger buffer holds the whole picture at (3, 2). The smaller has room for 17 of 32
    // columns and 7 of 16 rows, so the picture must be clipped without running into the next row.
    // Pixels outside it keep their fill value.
    for (const auto& [size, greenBits] : {std::pair(Size{40, 20}, 6), std::pair(Size{20, 9}, 5)}) {
        const Rect area = RectAt({3, 2}, kStored);
        const auto buffer =
            film.Draw(size, greenBits == 5 ? OpenFilm::k555 : OpenFilm::k565, {area.left, area.top});
        for (int index = 0; index < std::ssize(buffer); ++index) {
            const Point at{index % size.width, index / size.width};
            // Outside the area this index is meaningless, and it is used only after Contains has
            // been checked.
            const int source = (at.y - area.top) * kStored.width + at.x - area.left;
            ASSERT_EQ(buffer[index],
                      area.Contains(at) ? Packed(expected[source], greenBits) : OpenFilm::kUntouched)
                << at.x << "," << at.y;
        }
    }
}

TEST_F(Smacker, DoublesOrInterlacesItsRows) {
    for (const std::string sample : {"doubled", "interlaced"}) {
        Provide(sample, "a.smk");
        const std::vector<uint32_t> stored = DecodePictures(Sample(sample));
        const OpenFilm film("a.smk");
        ASSERT_EQ(film->height, 32);
        const auto buffer = film.Draw({32, 32});
        for (int index = 0; index < 32 * 32; ++index) {
            const int row = index / 32;
            // Both kinds store 16 rows and show 32. Doubling repeats a stored row, while
            // interlacing leaves the odd rows opaque black.
            const uint32_t pixel =
                sample == "interlaced" && row % 2 == 1 ? 0xFF000000 : stored[row / 2 * 32 + index % 32];
            ASSERT_EQ(buffer[index], Packed(pixel, 6)) << sample << " " << index;
            ASSERT_EQ(currentFilm->view.picture.pixels[index], pixel) << sample << " " << index;
        }
    }
}

TEST_F(Smacker, SoundsFromItsFirstFrameUntilAnotherFilmOpens) {
    Provide("stereo16", "a.smk");
    Provide("slow", "silent.smk");
    auto first = std::make_unique<OpenFilm>("a.smk");
    EXPECT_TRUE(Streams().at(0).paused);
    first->SetVolume(65536);
    EXPECT_EQ(Streams().at(0).volume, 1);
    // A quarter of the full 65536 gives 0.5, not 0.25, so the mixer's volume does not follow the
    // game's scale linearly.
    first->SetVolume(16384);
    first->Advance();
    EXPECT_EQ(Streams().at(0).volume, 0.5);
    EXPECT_DOUBLE_EQ(Streams().at(0).BufferedSeconds(), 200.0 / 22050);
    // The stream is paused when the film opens and is running once the game has asked whether to
    // wait.
    EXPECT_FALSE(first->MustWait());
    EXPECT_FALSE(Streams().at(0).paused);

    const OpenFilm second("silent.smk");
    EXPECT_THAT(Streams(), IsEmpty());
    // The older film is closed after the newer one opened, and this must not take the newer one
    // down.
    first.reset();
    EXPECT_EQ(currentFilm->view.path, "silent.smk");
}

TEST_F(Smacker, EndsAtOnceWhereItIsCutOff) {
    const std::string whole = Slurp(Sample("slow"));
    Spill(folder / "a.smk", whole.substr(0, whole.size() - 1000));
    const OpenFilm film("a.smk");
    ASSERT_TRUE(film);
    // The first frame is due at once, the second is not. After the cut the film counts as ended,
    // and the game must not be kept waiting for a frame that cannot come.
    EXPECT_FALSE(film.MustWait());
    film.Advance();
    EXPECT_TRUE(film.MustWait());
    film.Advance();
    film.Advance();
    EXPECT_TRUE(film.AtEnd());
    EXPECT_FALSE(film.MustWait());
}

TEST_F(Smacker, SkipsOnlyTheOpeningFilms) {
    settings.movies = MovieMode::kSkip;
    Provide("mono16", "video/Intro.smk");
    // This name contains "intro" too, but it is no opening film and has to play.
    Provide("mono16", "video/m01intro.smk");
    const OpenFilm skipped("video\\INTRO.smk");
    EXPECT_TRUE(skipped.AtEnd());
    // A skipped film still draws: the buffer turns black instead of keeping its old content.
    EXPECT_THAT(skipped.Draw(kStored), Each(0));
    EXPECT_THAT(Streams(), IsEmpty());
    EXPECT_THAT(folder.Log(), HasSubstr("video: intro.smk skipped (MOVIES: SKIP)"));
    EXPECT_FALSE(OpenFilm("video\\m01intro.smk").AtEnd());
}

TEST_F(Smacker, SurvivesDamage) {
    // The library's own writes are not watched by the sanitizer, but its copies and allocations are.
    int played = 0;
    for (const char* sample : {"stereo16", "unpacked8"}) {
        for (const std::string& copy : DamagedCopies(Slurp(Sample(sample)), 250, 136)) {
            Spill(folder / "a.smk", copy);
            auto film = SmackerFile::Open("a.smk", SmackerFile::Tracks::kPictureAndSound);
            played += film ? 1 : 0;
            while (film && film->Next()) {
                EXPECT_LE(film->Samples().size(), 1 << 25);
            }
        }
    }
    // Enough copies must open, or the loop above would prove nothing about decoding.
    EXPECT_GT(played, 100);

    Spill(folder / "a.smk", "");
    EXPECT_FALSE(OpenFilm("a.smk"));
    EXPECT_FALSE(OpenFilm("missing.smk"));
    EXPECT_THAT(folder.Log(), HasSubstr("video: a.smk could not be played"));
}

TEST_F(Smacker, RefusesATreeDeeperThanTheStack) {
    constexpr size_t kTreeSizesOffset = 52;
    // The trees follow 104 bytes and five more for each of the sample's six frames, so they start
    // at 134.
    constexpr size_t kTreesOffset = 104 + 6 * 5;
    // A tree with no codes for its leaves, and then nothing but branches.
    const std::string trees = '\xE1' + std::string(1 << 20, '\xFF');
    const Bytes sizes = ByteWriter().U32(trees.size()).U32(32 << 20).Take();
    std::string film = Slurp(Sample("mono16"));
    // The sizes lie before the insertion point, so inserting first does not move them. The 1 MiB
    // of set bits amounts to over 8 million nested branches, too deep for a decoder that recurses
    // at each one.
    film.insert(kTreesOffset, trees).replace(kTreeSizesOffset, sizes.size(), AsText(sizes));
    Spill(folder / "a.smk", film);
    EXPECT_FALSE(SmackerFile::Open("a.smk", SmackerFile::Tracks::kPicture));
}

TEST_F(Smacker, DropsSoundThatWouldOverrunItsBuffer) {
    constexpr size_t kSoundCapacityOffset = 24;
    for (const char* sample : {"stereo16", "unpacked8"}) {
        // Only the low two bytes of the capacity are changed, to 8. The film must still open,
        // without its sound.
        Spill(folder / "a.smk", Slurp(Sample(sample)).replace(kSoundCapacityOffset, 2, {8, 0}));
        const auto film = SmackerFile::Open("a.smk", SmackerFile::Tracks::kPictureAndSound);
        ASSERT_TRUE(film);
        EXPECT_THAT(film->Samples(), IsEmpty());
    }
}

}  // namespace
}  // namespace vantral
