// What the core makes of an installation whose game data or recompiled library is not as it should be.
#include <elf.h>

#include "common/byte_writer.h"
#include "common/game_data.h"
#include "common/game_profile.h"
#include "common/text.h"
#include "tests/system/harness/installation.h"

namespace vantral {
namespace {

// Runs an installed Vantral whose recompiled library or built-in game data has been altered, and
// checks how it refuses to start. The library test patches single words of a good library and
// writes each variant over the installed one. The GameData tests put a changed game image, or
// none, behind the bare runtime. Both hand their cases to ExpectRefusal, which runs the program
// and reads its exit code, log and report. A few tests go the other way and check odd
// installations that must still start.
constexpr const char* kLibrary = "Vantral-recomp-RainbowSix.so";

uint32_t WordAt(const std::string& file, size_t offset) { return ByteReader(AsBytes(file), offset).U32(); }

// Takes the file by value, so the caller's good copy stays whole and a case differs from it by one
// word. Four bytes replace four bytes, so the length and the later offsets hold. An offset beyond
// the end makes replace() throw std::out_of_range.
std::string WithWord(std::string file, size_t offset, uint32_t value) {
    return file.replace(offset, sizeof value, AsText(ByteWriter().U32(value).View()));
}

// The message is joined directly to "FATAL: ", so it has to be the beginning of the fatal text,
// though it may stop early. The empty report shows that the guest had not yet written anything
// when the program gave up.
void ExpectRefusal(const Installation& game, const std::string& message, const RunOptions& options = {}) {
    EXPECT_EQ(game.Run(options), 1) << message;
    EXPECT_THAT(game.Log(), HasSubstr("FATAL: " + message));
    EXPECT_EQ(game.Report(), "");
}

// Finds things in a library by its section headers, which the core's loader never reads.
struct Library {
    // The whole library. The offsets that the methods return count from its first byte and can go
    // straight to WithWord.
    std::string file;

    // Walks the table from e_shoff and returns the first header of the wanted type. The number of
    // sections is not consulted, so ask for a type that the library is known to have.
    [[nodiscard]] Elf32_Shdr Section(uint32_t type) const {
        const auto header = ByteReader(AsBytes(file)).Read<Elf32_Ehdr>();
        ByteReader table(AsBytes(file), header.e_shoff);
        auto section = table.Read<Elf32_Shdr>();
        while (table.Ok() && section.sh_type != type) {
            section = table.Read<Elf32_Shdr>();
        }
        return section;
    }

    // The offset of the value.
    [[nodiscard]] size_t Dynamic(uint32_t tag) const {
        // An Elf32_Dyn is a 4-byte tag and a 4-byte value, so the walk goes in steps of 8. If the
        // section starts at 0x100 and the tag is in its third entry, the loop stops at 0x110 and
        // the result is 0x114.
        size_t offset = Section(SHT_DYNAMIC).sh_offset;
        while (offset < file.size() && WordAt(file, offset) != tag) {
            offset += sizeof(Elf32_Dyn);
        }
        return offset + 4;
    }

    // Two neighbouring words are searched for because a single one could easily turn up elsewhere
    // in the file. The result is npos if the pair does not occur.
    [[nodiscard]] size_t Find(uint32_t first, uint32_t second) const {
        return file.find(AsText(ByteWriter().U32(first).U32(second).View()));
    }
};

TEST(Loading, ADamagedOrForeignLibraryIsRefused) {
    const Installation game("hello", Variant::kEagleWatch);
    const Library library{Slurp(game / kLibrary)};
    const std::string& good = library.file;
    // The file offset of the first program header, which the p_offset and p_vaddr cases damage.
    const size_t segments = WordAt(good, offsetof(Elf32_Ehdr, e_phoff));
    const size_t relocation = library.Section(SHT_REL).sh_offset;
    // The offset of the word 2 that stands directly before the profile's time stamp. The cases
    // below count from this 2, so the search must be changed together with the number that the
    // setup writes there.
    const size_t module = library.Find(2, rainbowSixProfile.timeDateStamp);
    // Searches backwards from the module for the nearest word that holds the address of the game's
    // entry point.
    const size_t entry =
        good.rfind(AsText(ByteWriter().U32(kGameBase + rainbowSixProfile.entryRva).View()), module);
    // The same address once more, at its nearest occurrence before entry. The cases change this
    // word and the one after it.
    const size_t firstFunction = good.rfind(good.substr(entry, 4), entry - 1);
    std::string renamed = good;
    // Overwritten in place with a text of the same length, so that no offset moves and only the
    // name is wrong.
    renamed.replace(good.find("rc_module"), 2, "xx");

    const char* notOurs = "is not a library made by Vantral's setup.";
    const char* damaged = "is damaged.";
    const char* reference = "has a reference Vantral cannot follow.";
    // Many values are chosen to overflow 32 bits. A program header table at 0xFFFFFFF0 with one
    // 32-byte entry would end at 0x10, and the hash table's symbol count 0x10000001 times the 16
    // bytes of a symbol gives 0x10 too, so a check after the sum or product would be passed. In
    // the second case e_type and e_machine share one word: the type stays ET_DYN and only the
    // machine is foreign. DT_RELENT becomes 12, the size of an Elf32_Rela, where an Elf32_Rel has
    // 8.
    const std::pair<std::string, const char*> cases[] = {
        {"", notOurs},
        {WithWord(good, offsetof(Elf32_Ehdr, e_type), ET_DYN | EM_X86_64 << 16), notOurs},
        {WithWord(good, offsetof(Elf32_Ehdr, e_phoff), 0xFFFFFFF0), notOurs},
        {good.substr(0, good.size() / 2), damaged},
        {WithWord(good, segments + offsetof(Elf32_Phdr, p_offset), 0xFFFFFF00), damaged},
        {WithWord(good, segments + offsetof(Elf32_Phdr, p_vaddr), 0xFFFFFF00), damaged},
        {WithWord(good, library.Dynamic(DT_RELENT), 12), damaged},
        {WithWord(good, library.Dynamic(DT_SYMTAB), 0xFFFFFFF0), damaged},
        {WithWord(good, library.Section(SHT_HASH).sh_offset + 4, 0x10000001), damaged},
        {WithWord(good, library.Dynamic(DT_RELSZ), 0xFFFFFFF8), reference},
        {WithWord(good, relocation, 0xFFFFFFFE), reference},
        {WithWord(good, relocation + 4, ELF32_R_INFO(1, R_386_GOTOFF)), reference},
        {WithWord(good, relocation + 4, ELF32_R_INFO(0xFFFF, R_386_32)), reference},
        {WithWord(good, library.Dynamic(DT_STRTAB), 0xFFFFFFF0), "is not a recompiled game."},
        {renamed, "is not a recompiled game."},
        {WithWord(good, module, 1), "was made by the setup of another version of Vantral."},
        {WithWord(good, module + 12, 0), damaged},
        {WithWord(good, module + 12, 0x20000001), damaged},
        {WithWord(good, firstFunction, 0x8048000), damaged},
        {WithWord(good, firstFunction + 4, 0x40000000), damaged},
        {Slurp(game / "Vantral-recomp-EagleWatch.so"),
         "was made from another copy of the game than the one in Vantral."},
    };
    const std::string start = "recomp: The recompiled game (" + std::string(kLibrary) + ") ";
    for (const auto& [bytes, reason] : cases) {
        // Writes the complete file again, so nothing of the previous case is left. Without the
        // mission pack it is this library that gets loaded, although Eagle Watch is installed too.
        Spill(game / kLibrary, bytes);
        ExpectRefusal(game, start + reason, {.missionPack = false});
    }
    fs::remove(game / kLibrary);
    ExpectRefusal(game, start + "is missing from Vantral's folder.", {.missionPack = false});

    // The good library under another name. The usual one has just been removed, so the run can
    // succeed only through the setting.
    Spill(game / "elsewhere.so", good);
    game.Set("Debug", "RecompLibrary", "elsewhere.so");
    EXPECT_EQ(game.Run({.missionPack = false}), 0);
}

// The installed program is the bare runtime with the game data behind it, and the fixture splits
// it at the runtime's size. The members are initialised in the order of their declaration and
// build on each other: game, then installed, then bare, then image. Keep that order.
class GameData : public testing::Test {
protected:
    // Starts from the bare runtime each time, so the new data replaces what an earlier call wrote
    // and does not pile up behind it.
    void Append(const GameImage& changed, bool missionPack = false) const {
        Bytes blob;
        AppendGameData(blob, SerializeGameData(changed), missionPack);
        Spill(game / "Vantral", bare + std::string(AsText(blob)));
    }

    const Installation game{"hello"};
    const std::string installed = Slurp(game / "Vantral");
    const std::string bare = Slurp(BuildPath("dist/runtime/Vantral"));
    // value() throws if the untouched data cannot be read, which stops the test before it draws
    // conclusions from a broken image.
    const GameImage image = ReadGameData(AsBytes(installed).subspan(bare.size())).value();
    const RunOptions asEagleWatch = {.arguments = {"-MissionPack"}};
};

TEST_F(GameData, HoldsNoneOfTheRecompiledInstructions) {
    // The index into the first section is the RVA less 0x1000: an entry point at 0x1234 would be
    // read from 0x234. The 32 bytes from there must hold nothing but the filler 0xF4.
    const ByteSpan entry = ByteSpan(image.sections[0].bytes).subspan(rainbowSixProfile.entryRva - 0x1000, 32);
    EXPECT_THAT(entry, testing::Each(0xF4));
}

TEST_F(GameData, IsRefusedWhenDamaged) {
    // The trailer ends the file, so this is both the offset of its first word and the number of
    // bytes in front of it. The case length + 1 is therefore one more than can be there.
    const size_t length = installed.size() - sizeof(GameDataTrailer);
    const char* unreadable = "The game built into Vantral.exe could not be read.";
    const std::pair<std::string, const char*> cases[] = {
        {WithWord(installed, length, 0), unreadable},
        {WithWord(installed, length, length + 1), unreadable},
        {WithWord(installed, bare.size(), 0), "The game built into Vantral.exe is damaged."},
        {WithWord(installed, bare.size() + 8, 0x12345678), "This is not the version of Rainbow Six that"},
        {WithWord(installed, bare.size() + 24, 0), "Unexpected section layout."},
    };
    for (const auto& [bytes, message] : cases) {
        Spill(game / "Vantral", bytes);
        ExpectRefusal(game, message);
    }
    // Rainbow Six's own image, undamaged but stored as the mission pack. It can be read, and is
    // then refused for being the wrong game.
    Append(image, true);
    ExpectRefusal(game, "This is not a version of Eagle Watch that Vantral supports", asEagleWatch);
}

TEST_F(GameData, WithAnImportThatNothingAnswersIsRefused) {
    // A slot that the image already uses. Its address is acceptable, so the first three cases fail
    // for the import itself; the last one has a bad address and a good import.
    const uint32_t slot = image.imports[0].iatRva;
    // The lower-case "closehandle" is not found, so function names are matched by case. The next
    // test shows that the names of DLLs are not.
    const std::pair<GameImport, const char*> cases[] = {
        {{slot, 0, "KERNEL32.dll", "closehandle"}, "The game needs KERNEL32.dll, which could not be loaded."},
        {{slot, 7, "VCT32150.dll", ""}, "The game needs (ordinal) from VCT32150.dll, which is missing."},
        {{slot, 0, "avutil-59.dll", "nothing"},
         "The game needs nothing from avutil-59.dll, which is missing."},
        {{0x10, 0, "KERNEL32.dll", "CloseHandle"}, "Unexpected section layout."},
    };
    for (const auto& [import, message] : cases) {
        // A fresh copy for each case, or the bad import of the case before would be met first.
        GameImage changed = image;
        changed.imports.push_back(import);
        Append(changed);
        // The installation's folder is on the library path so that avutil-59 can be loaded. Its
        // case then fails at the function and not already at the library.
        ExpectRefusal(game, message, {.environment = {{"LD_LIBRARY_PATH", game.Folder()}}});
    }
}

TEST_F(GameData, ImportsAreFoundInTheTableTheCodecStubsAndHostLibraries) {
    // Lies within the image's 0x553000 bytes. The five imports can share it because the test looks
    // at how they are resolved, not at calls through them.
    constexpr uint32_t kSpareSlot = 0x500000;
    GameImage changed = image;
    changed.imports.insert(changed.imports.end(), {{kSpareSlot, 0, "kernel32.DLL", "CloseHandle"},
                                                   {kSpareSlot, 23, "WSOCK32.dll", ""},
                                                   {kSpareSlot, 100, "VCT32150.dll", ""},
                                                   {kSpareSlot, 101, "VCT32150.dll", ""},
                                                   {kSpareSlot, 0, "avutil-59.dll", "avutil_version"}});
    Append(changed);
    EXPECT_EQ(game.Run({.environment = {{"LD_LIBRARY_PATH", game.Folder()}}}), 0);
    // Everything but avutil_version is answered by Vantral, so with 40 imports the log has to say
    // 40 bound and 39 handled.
    const size_t count = changed.imports.size();
    EXPECT_THAT(game.Log(),
                HasSubstr(FormatToString("bound %zu imports (%zu handled by Vantral)", count, count - 1)));
    EXPECT_THAT(game.Log(), HasSubstr("imports still bound to Windows: avutil-59.dll:avutil_version\n"));
    // Two ordinals are imported from this DLL, but its absence is logged once.
    EXPECT_EQ(CountOccurrences(game.Log(), "VCT32150.dll not found or not usable"), 1);
}

TEST_F(GameData, WhenAbsentIsTakenFromBesideTheProgram) {
    // Eagle Watch now lies beside a program that has only Rainbow Six built in. The loose file is
    // not consulted while there is built-in data.
    fs::copy(BuildPath("guests/hello/EagleWatch.exe"), game / "RainbowSixMP.exe");
    ExpectRefusal(game, "Eagle Watch is not installed in this copy of Vantral.", asEagleWatch);

    // With nothing built in, the files beside the program count. Rainbow Six has none yet, while
    // Eagle Watch is found and gets as far as its missing library.
    Spill(game / "Vantral", bare);
    ExpectRefusal(game, "Could not find the game.");
    ExpectRefusal(game, "recomp: The recompiled game (Vantral-recomp-EagleWatch.so) is missing",
                  asEagleWatch);

    Spill(game / "RainbowSix.exe", "MZ");
    EXPECT_EQ(game.Run(), 1);
    EXPECT_THAT(game.Log(), HasSubstr("RainbowSix.exe cannot be used: the file is too small."));

    Spill(game / "RainbowSix.exe", Slurp(BuildPath("guests/hello/RainbowSix.exe")));
    EXPECT_EQ(game.Run(), 0);
    EXPECT_THAT(game.Log(),
                HasSubstr("RainbowSix.exe, timestamp 0x364c7661, image 0x553000 bytes at 0x400000"));

    // RainbowSix.exe is still there, so this also shows that a Vantral.exe with built-in data
    // comes before it.
    Spill(game / "Vantral.exe", installed);
    EXPECT_EQ(game.Run(), 0);
    EXPECT_THAT(game.Log(), HasSubstr("game: built into Vantral.exe, timestamp"));
}

}  // namespace
}  // namespace vantral
