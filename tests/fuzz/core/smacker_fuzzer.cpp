// A Smacker film, through our check of its layout and then through libsmacker.
#include "core/sound/film/smacker_file.h"
#include "tests/fuzz/core/game_file.h"
#include "tests/fuzz/fuzzer.h"

namespace vantral {

void Fuzz(ByteSpan input) {
    // Sound films, but too slow to be worth a fuzzer's time.
    constexpr size_t kMostPixels = 256 * 256;
    auto film = SmackerFile::Open(GameFileOf("film.smk", input), SmackerFile::Tracks::kPictureAndSound);
    if (!film || PixelCount(film->StoredSize()) > kMostPixels) {
        return;
    }
    FilmFrame frame;
    do {
        film->Draw(frame);
        Require(film->Samples().empty() || film->Sound());
    } while (film->Next());
}

}  // namespace vantral
