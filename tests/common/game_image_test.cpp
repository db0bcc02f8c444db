/*
 * Runs ReadGameExe on a 32-bit Windows program, whole or damaged, and checks what it reads or the
 * reason it gives for a refusal. The fixture loads the program and works out the file offsets to
 * patch; With makes the changed copy, and Refusal or Accepted puts it through the reader. The
 * remaining tests give ReadImports a block of memory whose tables overlap, and take a small image
 * to the compact game record and back.
 */
#include "common/game_image.h"

#include <gmock/gmock.h>

#include <regex>

#include "common/byte_writer.h"
#include "common/game_data.h"
#include "common/pe_format.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_folder.h"

namespace vantral {
namespace {

constexpr const char* kStandIn = "standin/RainbowSix/RainbowSix.exe";

// The file comes in by value, so the caller's copy stays whole. The type of `value` sets how many
// bytes change: 'X' overwrites one, uint16_t{...} two and a plain 0 four, and all of them must lie
// within the file.
template <typename Field>
std::string With(std::string file, size_t offset, Field value) {
    std::memcpy(&file.at(offset), &value, sizeof value);
    return file;
}

std::string Refusal(const std::string& file, bool missionPack = false) {
    std::string reason;
    return ReadGameExe(AsBytes(file), missionPack, reason) ? "accepted" : reason;
}

GameImage Accepted(const std::string& file) {
    std::string reason;
    return ReadGameExe(AsBytes(file), false, reason).value();
}

class GameExe : public testing::Test {
protected:
    [[nodiscard]] size_t Section(int index) const {
        return pe + headers.SectionTableOffset() + index * sizeof(SectionHeader);
    }

    const std::string file = Slurp(BuildPath(kStandIn));
    // The order of these members matters, since they are initialised as declared: the headers are
    // read at `pe`, and Section() needs both.
    const size_t pe = ByteReader(AsBytes(file), kPeOffsetField).U32();
    const PeHeaders headers = ByteReader(AsBytes(file), pe).Read<PeHeaders>();
    // Section 3 must be the one that starts with the import table, for the tests take this as the
    // file offset of the first import descriptor.
    const size_t descriptor = ByteReader(AsBytes(file), Section(3)).Read<SectionHeader>().rawOffset;
};

TEST_F(GameExe, HasTheImportsThatObjdumpLists) {
    const std::string listing = RunProcess({"i686-w64-mingw32-objdump", "-p", BuildPath(kStandIn)}).output;
    // The first group catches a DLL's heading and the second a function's row below it, so `dll`
    // holds the heading last seen.
    const std::regex pattern("DLL Name: (\\S+)|\n\t[0-9a-f]+\t +[0-9]+  ([\\w@]+)");
    std::vector<std::string> listed;
    std::string dll;
    for (std::sregex_iterator match(listing.begin(), listing.end(), pattern), end; match != end; ++match) {
        if ((*match)[1].matched) {
            dll = match->str(1);
        } else {
            listed.push_back(dll + " " + match->str(2));
        }
    }
    std::vector<std::string> read;
    for (const GameImport& import : Accepted(file).imports) {
        if (import.ordinal == 0) {
            read.push_back(import.dll + " " + import.name);
        }
    }
    // Two empty lists would be equal too.
    EXPECT_GT(listed.size(), 20);
    EXPECT_EQ(read, listed);
}

TEST_F(GameExe, IsTakenOnlyForTheGameThatItIs) {
    EXPECT_THAT(Refusal(file, true), testing::HasSubstr("not the English, French or German Eagle Watch"));
    for (const char* language : {"ENGLISH", "GERMAN"}) {
        const std::string eagleWatch = Slurp(BuildPath("standin/EagleWatch") / language / "RainbowSixMP.exe");
        EXPECT_EQ(Refusal(eagleWatch, true), "accepted");
        EXPECT_THAT(Refusal(eagleWatch), testing::HasSubstr("not Rainbow Six v1.04"));
    }
}

TEST_F(GameExe, IsRefusedWhenDamaged) {
    const char* sections = "its sections are not where they should be";
    const char* imports = "its import table is damaged";
    const size_t directory = pe + offsetof(PeHeaders, imports);
    // The descriptor's first field is an address in the loaded image. With the table at address
    // 0x4000 and file offset 0x600, a list at 0x4040 is found at 0x640.
    const size_t firstThunk = descriptor + ByteReader(AsBytes(file), descriptor).U32() - headers.imports.rva;
    // At 1023 bytes the file is too small, while the one cut to 1024 gets as far as its sections.
    // Addresses such as 0xFFFFFFFE would wrap around 32 bits once a size is added.
    const std::pair<std::string, const char*> cases[] = {
        {file.substr(0, 1023), "the file is too small"},
        {With(file, 0, 'X'), "it is not a Windows program"},
        {With(file, kPeOffsetField, 0xFFFFFF80), "it is not a Windows program"},
        {With(file, pe + offsetof(PeHeaders, machine), uint16_t{0x8664}),
         "it is not a 32-bit Windows program"},
        {With(file, pe + offsetof(PeHeaders, imageBase), 0x500000), "it is not Rainbow Six v1.04"},
        {With(file, pe + offsetof(PeHeaders, optionalHeaderSize), uint16_t{0xFFFF}).substr(0, 1024),
         sections},
        {With(file, Section(0) + offsetof(SectionHeader, rva), 0), sections},
        {With(file, Section(1) + offsetof(SectionHeader, rva), 0xFFFFF000), sections},
        {With(file, Section(0) + offsetof(SectionHeader, virtualSize), 0xFFFFFFFF), sections},
        {With(file, directory, 0), "its import table is missing"},
        {With(file, directory, headers.sizeOfImage - 4), imports},
        {With(file, descriptor + offsetof(ImportDescriptor, name), headers.sizeOfImage), imports},
        {With(file, descriptor + offsetof(ImportDescriptor, slotList), 0xFFFFFFFE), imports},
        {With(file, firstThunk, headers.sizeOfImage - 2), imports},
    };
    for (const auto& [bytes, reason] : cases) {
        EXPECT_THAT(Refusal(bytes), testing::StartsWith(reason));
    }
}

TEST_F(GameExe, LosesItsResourcesAndItsCdMusicShim) {
    std::string changed = With(file, Section(1), std::array<char, 8>{".rsrc"});
    // The ten bytes include an ending zero, which cuts off the rest of the longer old name.
    changed = With(changed, changed.find("KERNEL32.dll", descriptor), std::array<char, 10>{"WINCD.DLL"});
    // Raw data said to start beyond the end of the file leaves the section in the image, but
    // without bytes.
    changed = With(changed, Section(0) + offsetof(SectionHeader, rawOffset), 0xFFFFFF00);
    const GameImage image = Accepted(changed);
    EXPECT_THAT(image.sections, testing::Each(testing::Field(&GameSection::name, testing::Ne(".rsrc"))));
    EXPECT_THAT(image.sections[0].bytes, testing::IsEmpty());
    EXPECT_THAT(image.imports,
                testing::Contains(testing::FieldsAre(testing::_, 0, "WINMM.dll", "ExitProcess")));
}

TEST_F(GameExe, HasNoMoreSectionsThanARecordHolds) {
    std::string changed = With(file, pe + offsetof(PeHeaders, sectionCount), uint16_t{kMostSections + 1});
    // The added headers need an address that passes, since a zero one is refused with the same
    // words.
    for (size_t index = headers.sectionCount; index <= kMostSections; ++index) {
        changed = With(changed, Section(index), SectionHeader{.rva = 0x1000});
    }
    EXPECT_EQ(Refusal(changed), "its sections are not where they should be");
}

TEST(ImportTables, ThatOverlapCannotMultiply) {
    constexpr uint32_t kCount = 100;
    constexpr uint32_t kList = (kCount + 1) * sizeof(ImportDescriptor);
    constexpr uint32_t kName = kList + (kCount + 1) * sizeof(uint32_t);
    ByteWriter memory;
    for (uint32_t index = 0; index < kCount; ++index) {
        // A hundred descriptors share one list of a hundred entries, so some 3,400 bytes would
        // give 10,000 imports.
        memory.Write(ImportDescriptor{.name = kName, .slotList = kList});
    }
    memory.Write(ImportDescriptor{});
    for (uint32_t index = 0; index < kCount; ++index) {
        memory.U32(kImportByOrdinal | 1);
    }
    memory.U32(0).Text(std::string(1000, 'a'));

    std::vector<GameImport> imports;
    EXPECT_FALSE(ReadImports(memory.View(), 0, UnendedList::kAccept, imports));
    EXPECT_EQ(imports.at(0).dll.size(), kLongestImportName);
}

const GameImage kSmallImage = {
    0x11223344, 0x3000, {{0x1000, {1, 2}, ""}}, {{0x2000, 0, "A", "fn"}, {0x2FFC, 23, "B", ""}}};

TEST(GameData, HasItsFixedLayout) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the zeros inside the literal. After the record's 54 bytes come that
    // length, 0x36, and a tag.
    constexpr auto kExpected =
        "VTGAME01\x44\x33\x22\x11\0\x30\0\0\1\0\0\0\2\0\0\0"
        "\0\x10\0\0\2\0\0\0\1\2"
        "\0\x20\0\0\0\0\1A\2fn"
        "\xFC\x2F\0\0\x17\0\1B\0"
        "\x36\0\0\0VTGAMEMP"sv;
    Bytes blob;
    AppendGameData(blob, SerializeGameData(kSmallImage), true);
    EXPECT_EQ(AsText(blob), kExpected);

    const GameImage read = ReadGameData(AsBytes(kExpected)).value();
    EXPECT_EQ(read.imports, kSmallImage.imports);
    EXPECT_EQ(read.sections.at(0).bytes, kSmallImage.sections[0].bytes);
}

TEST(GameData, IsRefusedWhenCutShortOrOutOfBounds) {
    const std::string record(AsText(SerializeGameData(kSmallImage)));
    for (size_t length = 0; length < record.size(); ++length) {
        EXPECT_FALSE(ReadGameData(AsBytes(record).first(length))) << length;
    }
    // Offsets 16 and 20 hold the two counts, 24 and 28 the section's address and size, and 34 the
    // first import's address. The image ends at 0x3000: two bytes at 0x2FFF, or a four-byte slot
    // at 0x2FFD, would end at 0x3001.
    const std::pair<size_t, uint32_t> changes[] = {{16, 17},         {20, 4097},       {24, 0x2FFF},
                                                   {24, 0xFFFFFFFF}, {28, 0xFFFFFFFF}, {34, 0x2FFD},
                                                   {34, 0xFFFFFFFE}};
    for (const auto& [offset, value] : changes) {
        EXPECT_FALSE(ReadGameData(AsBytes(With(record, offset, value)))) << offset;
    }
}

}  // namespace
}  // namespace vantral
