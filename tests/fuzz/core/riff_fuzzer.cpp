// The chunks of a RIFF file, walked and searched as the game does through mmio.
#include "core/win32/winmm/results.h"
#include "core/win32/winmm/riff.h"
#include "tests/fuzz/core/game_file.h"
#include "tests/fuzz/fuzzer.h"

namespace vantral {
namespace {

constexpr uint32_t kFindChunk = 0x10;
constexpr uint32_t kFindRiff = 0x20;
constexpr int kDeepest = 3;

uint32_t IdOf(std::string_view name) { return ByteReader(AsBytes(name)).U32(); }

// Each chunk must lie beyond the one before it, or a game that walks them would never finish.
void Walk(PlatformFile& file, const ChunkInfo* parent, int depth) {
    uint32_t reached = 0;
    for (ChunkInfo chunk{}; depth > 0 && RiffDescend(file, chunk, parent, 0) == kMmNoError;) {
        Require(chunk.dataOffset > reached);
        reached = chunk.dataOffset;
        Walk(file, &chunk, depth - 1);
        Require(RiffAscend(file, chunk) == kMmNoError);
    }
}

}  // namespace

void Fuzz(ByteSpan input) {
    const auto file =
        PlatformOpenFile(GameFileOf("sound.wav", input), FileAccess::kRead, FileDisposition::kOpenExisting);
    Walk(*file, nullptr, kDeepest);

    PlatformSeekFile(*file, 0, SeekOrigin::kBegin);
    ChunkInfo wave{.type = IdOf("WAVE")};
    ChunkInfo data{.id = IdOf("data")};
    if (RiffDescend(*file, wave, nullptr, kFindRiff) == kMmNoError &&
        RiffDescend(*file, data, &wave, kFindChunk) == kMmNoError) {
        Require(data.id == IdOf("data") && data.dataOffset <= input.size());
    }
}

}  // namespace vantral
