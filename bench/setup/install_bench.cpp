// The two steps of an install that move the game's hundreds of megabytes, against the system's own tools.
#include <random>
#include <stdexcept>

#include "bench/support/comparison.h"
#include "common/text.h"
#include "setup/inno/installer.h"
#include "setup/install/copy_rainbow_six.h"
#include "tests/setup/installer_writer/installer_writer.h"
#include "tests/support/scratch_folder.h"

namespace vantral {
namespace {

struct SilentHooks : SetupHooks {
    void AppendLog(LogLine /*line*/) override {}
    void ReportProgress(size_t /*done*/, size_t /*total*/) override {}
};

void Require(bool succeeded) {
    if (!succeeded) {
        throw std::runtime_error("A step of the benchmark failed.");
    }
}

// Compresses to about half, as the game's data does.
std::string GameLikeBytes(size_t size, std::minstd_rand& random) {
    std::string bytes(size, '\0');
    std::ranges::generate(bytes, [&] { return static_cast<char>(random() >> 8 & 0x0F); });
    return bytes;
}

// Each round starts with an empty output folder.
Workload Into(const fs::path& output, const std::function<bool()>& step) {
    return [=](benchmark::State& state) {
        while (state.KeepRunning()) {
            state.PauseTiming();
            fs::remove_all(output);
            fs::create_directory(output);
            state.ResumeTiming();
            Require(step());
        }
    };
}

// The paths travel in the environment, where no character of theirs means anything to the shell.
bool Shell(const ScratchFolder& scratch, const char* command) {
    setenv("SCRATCH", scratch.Path().c_str(), 1);
    return std::system(FormatToString("cd \"$SCRATCH\" && %s", command).c_str()) == 0;
}

void CompareCopying() {
    const ScratchFolder scratch;
    std::minstd_rand random;
    for (int file = 0; file < 6000; ++file) {
        // Large folders, in which a scan for each new name would show.
        Spill(scratch / FormatToString("game/DATA/MAP/M%02d/File%d.RSB", file % 3, file),
              GameLikeBytes(random() % 16384, random));
    }
    const fs::path output = scratch / "out/";
    SilentHooks hooks;
    Compare("setup: copying 6,000 files / cp -a", 2,
            Into(output, [&] { return CopyDataFolder(scratch / "game/", output, {}, hooks); }),
            Into(output, [&] { return Shell(scratch, "cp -a game/DATA out"); }));
}

void CompareUnpacking() {
    const ScratchFolder scratch;
    std::minstd_rand random;
    Spill(scratch / "game/RainbowSix.exe", GameLikeBytes(4 << 20, random));
    for (int file = 0; file < 400; ++file) {
        Spill(scratch / FormatToString("game/data/map/%d", file), GameLikeBytes(50'000, random));
    }
    Require(Shell(scratch, "cat game/RainbowSix.exe game/data/map/* | xz -0 -T1 >game.xz"));

    const fs::path output = scratch / "out/";
    std::string reason;
    for (const bool solid : {true, false}) {
        WriteInstaller(scratch / "game", scratch / "setup.exe", {.solid = solid});
        Compare(solid ? "setup: unpacking one solid chunk / xz -d"
                      : "setup: unpacking a chunk for each file / xz -d",
                1.5,
                Into(output, [&] { return UnpackInnoInstaller(scratch / "setup.exe", output, {}, reason); }),
                Into(output, [&] { return Shell(scratch, "xz -d -T1 <game.xz >out/game"); }));
    }
}

}  // namespace

void RunComparisons() {
    CompareCopying();
    CompareUnpacking();
}

}  // namespace vantral
