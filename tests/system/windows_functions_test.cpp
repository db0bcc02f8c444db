// The Windows functions that need no window, called by recompiled guests.
#include <map>

#include "common/game_image.h"
#include "common/text.h"
#include "tests/system/harness/installation.h"

namespace vantral {
namespace {

using testing::ContainsRegex;

// Keyed by the path within the folder, so that two states of it can be compared. Folders count
// too, or an empty one that was added or removed would go unnoticed.
std::map<fs::path, std::string> ContentsOf(const fs::path& folder) {
    std::map<fs::path, std::string> contents;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        contents[fs::relative(entry, folder)] = entry.is_directory() ? "(folder)" : Slurp(entry);
    }
    return contents;
}

TEST(WindowsFunctions, EveryOneKeepsTheStackAndTheRegistersAsItsDeclarationSays) {
    std::string reason;
    const auto image =
        ReadGameExe(AsBytes(Slurp(BuildPath("guests/conventions/RainbowSix.exe"))), false, reason);
    ASSERT_TRUE(image) << reason;
    std::map<std::string, int> importsPerDll;
    for (const GameImport& import : image->imports) {
        // DLL names ignore case, so spellings of one name are counted together.
        ++importsPerDll[ToLower(import.dll)];
    }
    // The guest's whole import table, 219 functions, of which the report must show 218 as probed.
    // A function added to the guest needs its count raised here.
    const std::map<std::string, int> wholeTable = {
        {"kernel32.dll", 107}, {"user32.dll", 40},  {"winmm.dll", 28}, {"wsock32.dll", 24},
        {"gdi32.dll", 12},     {"advapi32.dll", 5}, {"ole32.dll", 3},
    };
    EXPECT_EQ(importsPerDll, wholeTable);

    const Installation game("conventions");
    EXPECT_EQ(game.Run(), 0);
    // ExitProcess has nothing to come back to.
    EXPECT_EQ(CountOccurrences(game.Report(), "probed "), image->imports.size() - 1);
}

TEST(WindowsFunctions, Kernel32AnswersAsWindowsDoes) {
    const Installation game("kernel32");
    // POSIX counts hours west of Greenwich as positive, so EET-2 is two hours ahead of UTC,
    // without summer time.
    EXPECT_EQ(game.Run({.environment = {{"TZ", "EET-2"}}}), 0);
    const std::string log = game.Log();
    for (const char* once :
         {"platform: VirtualAlloc protection 40 (read/write used)",
          "platform: the game asked for a suspended thread (started at once)",
          "platform: the game asked for a named event (start): made as an unnamed one",
          "platform: the game waited on a handle that is not one of its events",
          "platform: game timer every 10 ms (Vantral's timer)",
          "platform: a game timer pulses an event (signalled instead)",
          "platform: text in code page 65001 (read as 1252)", "platform: LCMapString flags 400 not supported",
          "game: loads dinput.dll (not found)",
          "platform: Windows functions the game used this session (0 of 0 routed): "}) {
        EXPECT_EQ(CountOccurrences(log, once), 1) << once;
    }
}

TEST(WindowsFunctions, EagleWatchNeverChangesTheDataFolder) {
    const Installation game("mission_pack", Variant::kEagleWatch);
    // Clears both plan folders, so that only the files below take part: three that only the data
    // folder has, one that only the pack has, and shared.pln in both with different contents.
    fs::remove_all(game / "data/plan");
    fs::remove_all(game / "mpack/plan");
    for (const char* name : {"gone.pln", "kept.pln", "saved.pln", "shared.pln"}) {
        Spill(game / "data/plan" / name, "Rainbow Six");
    }
    Spill(game / "mpack/plan/shared.pln", "Eagle Watch");
    Spill(game / "mpack/plan/added.pln", "Eagle Watch");
    const auto before = ContentsOf(game / "data");

    EXPECT_EQ(game.Run({.arguments = {"first", "-MissionPack", "last"}}), 0);
    EXPECT_EQ(ContentsOf(game / "data"), before);
    // The pack's folder takes the writes: saved.pln began only in the data folder, and its changed
    // form stands here. gone.pln and kept.pln leave no copy.
    const std::map<fs::path, std::string> written = {
        {"added.pln", "Eagle Watch"}, {"empty.pln", ""}, {"saved.pln", "Changed Six"},
        {"shared.pln", "Anew"},       {"sound.wav", ""},
    };
    EXPECT_EQ(ContentsOf(game / "mpack/plan"), written);
    EXPECT_EQ(Slurp(game / "mpack/made/copy.pln"), "Rainbow Six");
}

TEST(WindowsFunctions, MmioCopiesWaveFilesExactlyAndLeavesNoSwapFile) {
    const Installation game("wave_files");
    // A fixed seed gives the same 100000 bytes, or 25000 stereo frames, in each run. The frame
    // count of 0 is corrected when the file is closed.
    const char* writeWave =
        "import random, sys, wave\n"
        "with wave.open(sys.argv[1], 'wb') as file:\n"
        "    file.setparams((2, 2, 22050, 0, 'NONE', ''))\n"
        "    file.writeframes(random.Random(1).randbytes(100000))";
    ASSERT_EQ(RunProcess({"python3", "-c", writeWave, game / "plain.wav"}).exitCode, 0);
    const std::string plain = Slurp(game / "plain.wav");

    // With a chunk of odd size before the format, and the file's size raised by as much.
    constexpr size_t kFirstChunk = 12;
    // The length is given because the text would otherwise end at its first zero byte. It has 4
    // bytes of name, 4 of size, 3 of data and 1 that pads them to an even number.
    const std::string note("note\3\0\0\0abc\0", 12);
    std::string annotated = std::string(plain).insert(kFirstChunk, note);
    // Raises only the lowest byte of the little-endian size, which works while nothing carries:
    // 100036 ends in c4, and c4 + 0c = d0.
    annotated[4] = static_cast<char>(annotated[4] + note.size());
    Spill(game / "annotated.wav", annotated);

    const fs::path temporary = game / "windows/TEMP";
    Spill(temporary / "Vantral-snd-crashed.tmp", "");
    Spill(temporary / "Vantral-snd-running.tmp", "");
    // Dated 25 hours back, this file counts as a leftover and is deleted; the other one is fresh,
    // so it stays.
    fs::last_write_time(temporary / "Vantral-snd-crashed.tmp",
                        fs::file_time_type::clock::now() - std::chrono::hours(25));
    const std::map<fs::path, std::string> onlyTheOtherRuns = {{"Vantral-snd-running.tmp", ""}};

    EXPECT_EQ(game.Run(), 0);
    EXPECT_TRUE(Slurp(game / "plain copy.wav") == plain);
    // The extra chunk is not carried over, so this copy equals the plain file too.
    EXPECT_TRUE(Slurp(game / "annotated copy.wav") == plain);
    EXPECT_THAT(game.Report(),
                ContainsRegex("^Vantral-snd-game01an-[0-9A-F]{8}-1.tmp\nVantral-snd-[0-9A-F]{8}-2.tmp"));
    EXPECT_THAT(game.Log(), HasSubstr("wave files: deleted 1 sound swap files left by an earlier session"));
    EXPECT_EQ(ContentsOf(temporary), onlyTheOtherRuns);

    // A guest that ends with exit code 3 must leave no swap files of its own either.
    EXPECT_EQ(game.Run({.arguments = {"terminate"}}), 3);
    EXPECT_THAT(game.Log(), HasSubstr("game: ends (exit code 3)"));
    EXPECT_EQ(ContentsOf(temporary), onlyTheOtherRuns);
}

TEST(WindowsFunctions, RegistryValuesSurviveARestart) {
    const Installation game("registry");
    // Holds one name in two spellings, a damaged value and a fraction that is in order: Volume=1.5
    // is removed, while MouseRadiansPerPixel=0.002 stays.
    Spill(game / "Vantral.ini", "[Game]\nTwice=one\nVolume=1.5\nMouseRadiansPerPixel=0.002\ntwice=two\n");
    EXPECT_EQ(game.Run({.arguments = {"write"}}), 0);
    const std::string firstReport = game.Report();
    EXPECT_THAT(game.Log(), HasSubstr("settings: removed damaged value Volume=1.5"));
    EXPECT_EQ(game.Setting("Game", "MouseRadiansPerPixel"), "0.002");
    // Above 2147483647, so a signed 32-bit value would come out negative.
    EXPECT_EQ(game.Setting("Game", "Number"), "dword:4000000000");
    EXPECT_EQ(game.Setting("Game", "Keys"), "hex:00ab");
    EXPECT_EQ(game.Setting("Game", "MapPath"), ".\\my maps");
    EXPECT_EQ(game.Setting("Game", "InstallType"), "Full");
    EXPECT_EQ(game.Setting("Software/Other", "Number"), "other");
    EXPECT_EQ(CountOccurrences(Slurp(game / "Vantral.ini"), "[Display]"), 1);

    // This run is not told to write, so its values must come from what the first one left on disk.
    EXPECT_EQ(game.Run(), 0);
    EXPECT_EQ(game.Report(), firstReport);
}

TEST(WindowsFunctions, TheVoiceCodecIsLoadedOrElseStubbed) {
    const Installation game("voice", Variant::kRainbowSix, [](const fs::path& source) {
        fs::copy(BuildPath("guests/voice/VCT32150.dll"), source);
        Spill(source / "MVoice.vxp", "plug-in");
    });
    game.Set("Debug", "VoiceSelfTest", "1");
    EXPECT_EQ(game.Run(), 0);
    EXPECT_EQ(game.Report(), "init 0, 2 codecs, info 0, 2400 bit/s\n");
    EXPECT_THAT(game.Log(), HasSubstr("the voice codec's plug-in comes from the game's folder (MVoice.vxp)"));
    EXPECT_THAT(game.Log(), HasSubstr("voice self-test: could not bind both copies"));

    const auto expectStubs = [&game] {
        EXPECT_EQ(game.Run(), 1);
        EXPECT_EQ(game.Report(), "init 1, 0 codecs, info 1, 0 bit/s\n");
        EXPECT_THAT(game.Log(), HasSubstr("not found or not usable: using Vantral's stand-in"));
    };
    // Cuts the file off inside a section, so that it is found but refused.
    fs::resize_file(game / "VCT32150.dll", 2000);
    expectStubs();
    EXPECT_THAT(game.Log(), HasSubstr("cannot be used: a section is cut short"));
    fs::remove(game / "VCT32150.dll");
    expectStubs();
    // The log is that of the latest run, so the damaged file's message from the run before is
    // gone.
    EXPECT_THAT(game.Log(), Not(HasSubstr("cannot be used")));
}

}  // namespace
}  // namespace vantral
