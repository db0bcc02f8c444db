// The DLL loader and the voice self-test, on the codec that the cross-compiler has built.
#include <gmock/gmock.h>

#include <random>

#include "common/pe_format.h"
#include "common/text.h"
#include "core/win32/apis.h"
#include "core/win32/dll/library_image.h"
#include "core/win32/dll/library_loader.h"
#include "core/win32/dll/voice_self_test.h"
#include "tests/support/game_folder.h"

namespace vantral {
namespace {

using testing::ContainsRegex;
using testing::HasSubstr;

// Each test works on copies in its own folder, while codec keeps the undamaged bytes from which
// the patched ones are made.
class Library : public GameFolderTest {
protected:
    void SetUp() override {
        // Fails here rather than in SetUp's later steps if the codec was not built; the test's
        // body is then skipped.
        ASSERT_FALSE(codec.empty());
        // The codec imports functions such as FindFirstFileA, which must be registered before it
        // can load.
        RegisterTimeAndFileApis();
        Spill(folder / "VCT32150.dll", codec);
        Spill(folder / "second.vxp", codec);
    }

    template <typename Value>
    std::string Patched(size_t offset, Value value) const {
        // The value's type decides how many bytes are replaced, so a 16-bit field needs a
        // uint16_t. The file keeps its length.
        return std::string(codec).replace(offset, sizeof value, AsText(ByteWriter().Write(value).View()));
    }

    // Where a place in the image lies in the file.
    [[nodiscard]] size_t OffsetOf(uint32_t rva) const {
        ByteReader table(AsBytes(codec), sectionTable);
        SectionHeader section{};
        // The subtraction is unsigned, so one comparison checks both ends: for a section at
        // 0x2000, the place 0x1010 gives 0xFFFFF010, which is beyond any real size. The empty
        // section before the first read has size 0 and never matches.
        while (table.Ok() && rva - section.rva >= section.virtualSize) {
            section = table.Read<SectionHeader>();
        }
        return section.rawOffset + rva - section.rva;
    }

    static VoiceCodecApi Bind(const char* name) {
        return BindVoiceCodecApi(LoadWindowsLibrary(name), true).value();
    }

    const std::string codec = Slurp(BuildPath("guests/voice/VCT32150.dll"));
    // This field and the two after it are each read with the help of those above, so their order
    // matters.
    const size_t pe = ByteReader(AsBytes(codec), kPeOffsetField).U32();
    const PeHeaders headers = ByteReader(AsBytes(codec), pe).Read<PeHeaders>();
    const size_t sectionTable = pe + headers.SectionTableOffset();
};

TEST_F(Library, StaysUntilItsLastReferenceIsFreed) {
    HMODULE library = LoadWindowsLibrary("vct32150.DLL");
    // The same library in spite of the other spelling, and a second reference to it.
    EXPECT_EQ(LoadWindowsLibrary("vct32150"), library);
    EXPECT_TRUE(FreeLoadedLibrary(library));
    EXPECT_STREQ(std::getenv("CODEC"), "attached");
    EXPECT_TRUE(FreeLoadedLibrary(library));
    EXPECT_STREQ(std::getenv("CODEC"), "detached");
    EXPECT_FALSE(FreeLoadedLibrary(library));
    // Without its extension the name finds a library that is already loaded, but not the file.
    EXPECT_EQ(LoadWindowsLibrary("vct32150"), nullptr);
    // The one copy lies in the test's folder, so neither the directory nor the capitals may stop
    // it from being found.
    EXPECT_THAT(LoadedLibraryPath(LoadWindowsLibrary("C:\\WINDOWS\\SECOND.VXP")), HasSubstr("\\SECOND.VXP"));
}

TEST_F(Library, ADamagedOneIsRefusedWithTheReason) {
    // Near the top of the 32-bit range, so a check that adds a size can wrap: 0xFFFFFFF0 + 0x20 is
    // 0x10, which looks harmless.
    constexpr uint32_t kFarAway = 0xFFFFFFF0;
    constexpr const char* kInvalid = "its layout is invalid";
    const size_t imports = OffsetOf(headers.imports.rva);
    const size_t exports = OffsetOf(headers.exports.rva);
    const std::array<uint8_t, 5> returnFalse = {0x31, 0xC0, 0xC2, 0x0C, 0x00};
    // Apart from the empty file, the short one and the program, these are whole codecs with one
    // thing changed, so the reason must come from that change. "Lose" is as long as "Find" and
    // moves nothing in the file. The last case replaces the start of the entry function, so
    // everything before startup succeeds.
    const std::pair<std::string, const char*> cases[] = {
        {"", "it could not be read"},
        {codec.substr(0, 1023), "it is too small"},
        {Patched(kPeOffsetField, kFarAway), "it is not a Windows library"},
        {Patched(pe + offsetof(PeHeaders, machine), uint16_t{0x8664}), "it is not a 32-bit Windows library"},
        {Slurp(BuildPath("guests/voice/RainbowSix.exe")), "it is not a 32-bit Windows library"},
        {Patched(pe + offsetof(PeHeaders, sizeOfImage), kFarAway), kInvalid},
        {Patched(pe + offsetof(PeHeaders, entryRva), headers.sizeOfImage), kInvalid},
        {Patched(pe + offsetof(PeHeaders, imports), kFarAway), kInvalid},
        {Patched(imports + offsetof(ImportDescriptor, lookupList), kFarAway), kInvalid},
        {Patched(imports + offsetof(ImportDescriptor, slotList), kFarAway), kInvalid},
        {Patched(pe + offsetof(PeHeaders, exports), kFarAway), kInvalid},
        {Patched(exports + 28, kFarAway), kInvalid},  // The table of functions,
        {Patched(exports + 32, kFarAway), kInvalid},  // that of names,
        {Patched(exports + 40, kFarAway), kInvalid},  // and the first function.
        {Patched(pe + offsetof(PeHeaders, threadLocalData.size), 24), "it has thread-local data"},
        {Patched(pe + offsetof(PeHeaders, sectionCount), uint16_t{0xFFFF}), "its section table is invalid"},
        {Patched(sectionTable + offsetof(SectionHeader, rva), kFarAway), "a section lies outside it"},
        {Patched(sectionTable + offsetof(SectionHeader, rawOffset), kFarAway), "a section is cut short"},
        {Patched(pe + offsetof(PeHeaders, relocations.size), 0), "it cannot be moved (no relocations)"},
        {Patched(pe + offsetof(PeHeaders, relocations.size), kFarAway), "its relocations are invalid"},
        {Patched(OffsetOf(headers.relocations.rva), kFarAway), "it has a relocation Vantral does not know"},
        {ReplaceAll(codec, "Find", "Lose"),
         "it uses system functions Vantral does not have: KERNEL32.dll:LoseClose "
         "KERNEL32.dll:LoseFirstFileA"},
        {Patched(OffsetOf(headers.entryRva), returnFalse), "its startup failed"},
    };
    for (const auto& [file, reason] : cases) {
        // Several cases share a reason, so only what this one adds to the log may count.
        const size_t logged = folder.Log().size();
        Spill(folder / "VCT32150.dll", file);
        // Stops at the first file that loads: it would stay loaded, and the later cases would get
        // it instead of their own file.
        ASSERT_EQ(LoadWindowsLibrary("VCT32150.dll"), nullptr) << reason;
        EXPECT_THAT(folder.Log().substr(logged), HasSubstr(std::string("cannot be used: ") + reason));
    }
}

TEST_F(Library, RandomDamageNeverLeadsOutsideTheImage) {
    // A fixed seed gives the same damage in every run, so a failure can be repeated.
    std::mt19937 random(1);
    for (int count = 0; count < 1000; ++count) {
        const size_t starts[] = {pe, OffsetOf(headers.imports.rva), OffsetOf(headers.exports.rva)};
        // Takes the three headers in turn and hits one of the first hundred words of each.
        const size_t offset = starts[count % std::size(starts)] + random() % 100 * 4;
        const uint32_t value = random();
        std::string reason;
        // The shift mixes small values with large ones: a shift by 24 leaves less than 256.
        // Unshifted values would nearly all be huge and fail the simplest checks.
        const auto image = MapLibrary(AsBytes(Patched(offset, value >> value % 32)), reason);
        if (!image) {
            // Refusing the file is a good outcome; what matters is that an accepted one stays
            // within its image.
            continue;
        }
        for (const GameImport& import : image->imports) {
            // The slot takes four bytes, so it must start at least that far from the end.
            ASSERT_LE(import.iatRva, image->size - 4);
        }
        for (const auto& [ordinal, function] : image->exportsByOrdinal) {
            // An address below the base wraps to a large number, so this covers both ends.
            ASSERT_LT(AddressOf(function) - AddressOf(image->base.get()), image->size);
        }
    }
}

TEST_F(Library, TheSelfTestFeedsTheCodecItsSignalAndRecordsNoAddress) {
    // The numbers belong together: 1232 bytes at 7 a frame are 176 frames, and 176 * 180 samples
    // of two bytes are 63360.
    const VoiceTestRun run = ExerciseVoiceCodec(Bind("VCT32150.dll"), 8000, 16, 0);
    EXPECT_EQ(run.transcript,
              "init=0 codecs=2 info=0 info=0 found=1 samplesPerFrame=180 bytesPerFrame=7 cmpInit=0 "
              "voxBytes=1232 dcmpInit=0 pcmBytes=63360 outRms=257 cleanup=0 ");
    // Our codec passes on the first samples of each call: from the start, a vowel and a pause.
    const std::array<int16_t, 4> excerpts[] = {
        {2960, 3526, 3410, 2558}, {55, 364, 905, 1816}, {-63, 71, 94, -21}};
    for (const auto& samples : excerpts) {
        EXPECT_TRUE(Contains(AsText(run.data.View()), AsText(ByteWriter().Write(samples).View())));
    }
    const VoiceTestRun elsewhere = ExerciseVoiceCodec(Bind("second.vxp"), 8000, 16, 0);
    // The second copy is loaded while the first is still there, so it lies elsewhere, and a
    // recorded address would differ. Comparing inside EXPECT_TRUE keeps the binary data out of a
    // failure's message.
    EXPECT_TRUE(AsText(elsewhere.data.View()) == AsText(run.data.View()));
}

// Takes the place of a codec's start function, so it needs the same calling convention. A start
// that works returns 0.
uint16_t GAME_API RefuseToStart(VoiceConverter* /*converter*/) { return 5; }

TEST_F(Library, TheSelfTestTellsEqualCopiesFromUnequalOnes) {
    // Counting is on only while the first library is loaded, so the calls in the log are those of
    // VCT32150.dll.
    SetLibraryCallCounting(true);
    VoiceCodecApi own = Bind("VCT32150.dll");
    SetLibraryCallCounting(false);
    VoiceCodecApi other = Bind("second.vxp");
    // Without compression no signal is made, which takes long under emulation.
    own.compressor.start = RefuseToStart;
    other.compressor.start = RefuseToStart;
    CompareVoiceCodecs(own, other, 0);
    EXPECT_THAT(folder.Log(), HasSubstr("voice self-test: all identical"));
    EXPECT_THAT(folder.Log(), ContainsRegex("  VCT32150.dll FindFirstFileA +5\n"));

    // Now one side alone refuses to decompress, so the results differ and its file is the shorter
    // one.
    other.decompressor.start = RefuseToStart;
    CompareVoiceCodecs(own, other, 0);
    EXPECT_THAT(folder.Log(), HasSubstr("voice self-test 11025 Hz 8-bit: DIFFERENT"));
    EXPECT_THAT(folder.Log(), HasSubstr("voice self-test: DIFFERENCES FOUND"));
    EXPECT_GT(fs::file_size(folder / "voicetest_8000_16_own.bin"),
              fs::file_size(folder / "voicetest_8000_16_sys.bin"));
}

}  // namespace
}  // namespace vantral
