// A music track in a WAV file, played to its end.
#include "core/sound/music/decoder.h"
#include "tests/fuzz/core/game_file.h"
#include "tests/fuzz/fuzzer.h"

namespace vantral {

void Fuzz(ByteSpan input) {
    constexpr size_t kFramesPerRead = 16;
    const std::unique_ptr<Decoder> decoder = OpenMusicFile(GameFileOf("Track02.wav", input));
    if (!decoder) {
        return;
    }
    std::vector<int16_t> buffer(kFramesPerRead * decoder->channels);
    while (const size_t frames = decoder->Read(buffer)) {
        Require(frames <= kFramesPerRead);
    }
}

}  // namespace vantral
