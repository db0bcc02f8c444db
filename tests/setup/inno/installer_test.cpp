/*
 * Builds Inno Setup installers in memory, unpacks them and compares the files, or the reason for a
 * refusal, with what is expected. Installer holds the file list, the data entries and the packed
 * chunks as plain members, so a test can change one of them before Serialize turns the whole into
 * bytes. Unpack in the fixture writes those bytes to disk and runs the real unpacker into an
 * emptied folder. The later tests damage, cut and mutate installers, and expect a message each
 * time something is refused.
 */
#include "setup/inno/installer.h"

#include <atomic>
#include <cstring>
#include <random>

#include "common/text.h"
#include "setup/inno/lzma_stream.h"
#include "tests/setup/installer_writer/installer_writer.h"
#include "tests/setup/support/setup_fixture.h"

namespace vantral {
namespace {

using namespace std::string_literals;

// Dense in CALL and JMP opcodes and in the top bytes that the call filter looks for.
std::string CodeLike(size_t size, unsigned seed) {
    // The s suffix is needed because the text contains zeros, at which a plain literal would end.
    // Two of the eight bytes are opcodes, so about one byte in four starts a CALL or JMP.
    const std::string alphabet = "\xE8\xE9\0\0\xFF\x7F\x80\x90"s;
    std::minstd_rand random(seed);
    std::string code(size, '\0');
    // The same seed and size give the same bytes, which lets two files of a tree share their
    // contents.
    std::ranges::generate(code, [&] { return alphabet[(random() >> 8) % alphabet.size()]; });
    return code;
}

// The executable's 150 bytes matter to the tests with parts of 100 bytes: it then takes two parts,
// of 100 and 50.
const Tree smallGame = {{"RainbowSix.exe", CodeLike(150, 1)}, {"data\\b.txt", "second file"}};

}  // namespace

// These tests run under AddressSanitizer, whose allocator calls such hooks for every block.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc)(const volatile void*, size_t),
                                                         void (*free)(const volatile void*));

namespace {

// The largest block that anything in the process asked for while one of these lived.
class LargestAllocation {
public:
    LargestAllocation() {
        // The hook is installed once for the process and stays. Later objects only set the figure
        // back to 0.
        static const bool installed =
            __sanitizer_install_malloc_and_free_hooks(Note, [](const volatile void*) {}) != 0;
        EXPECT_TRUE(installed);
        largest_ = 0;
    }

    [[nodiscard]] size_t Size() const { return largest_; }

private:
    static void Note(const volatile void*, size_t size) {
        // A failed exchange loads the present value into seen, so the loop ends once the size is
        // stored or another thread has stored one at least as large. Nothing here may allocate,
        // because the allocator itself calls this function and would call it again.
        for (size_t seen = largest_; size > seen && !largest_.compare_exchange_weak(seen, size);) {
        }
    }

    // Static because the hook is a plain function without an object. Two objects alive at once
    // would therefore share one figure.
    static inline std::atomic<size_t> largest_ = 0;
};

class Inno : public testing::Test {
protected:
    // Gives the reason for a failure, and nothing after a success.
    std::string Unpack(const std::string& installer) {
        Spill(file, installer);
        // Without this, files from an earlier call in the same test could pass for files of this
        // one.
        fs::remove_all(output);
        fs::create_directories(output);
        std::string reason;
        // Keeps just the last report.
        const auto count = [this](size_t done, size_t total) { progress = {done, total}; };
        const bool unpacked = UnpackInnoInstaller(file, output, count, reason);
        EXPECT_EQ(unpacked, reason.empty());
        return reason;
    }

    // Takes away what the unpacker was given, the installer and its output folder, and expects no
    // file in what is left of the scratch folder. Empty parent folders do not count.
    void ExpectNothingOutside() {
        fs::remove_all(output);
        fs::remove(file);
        EXPECT_EQ(ReadTree(scratch.Path()), Tree());
    }

    ScratchFolder scratch;
    fs::path file = scratch / "setup.exe";
    // Lies three folders deep, so that a name climbing one or two levels too far still lands in
    // the scratch folder, where ExpectNothingOutside finds it.
    fs::path output = scratch / "deep/down/work";
    std::pair<size_t, size_t> progress;
};

TEST_F(Inno, EveryWayOfPackingGivesTheSameFiles) {
    // The second film starts beyond the first step of decoding, and the music shares the bytes of the
    // very first file.
    const Tree contents = {
        {"RainbowSix.exe", CodeLike(200'000, 1)}, {"data\\a.smk", CodeLike(1'100'000, 2)},
        {"data\\b.smk", CodeLike(1'100'000, 3)},  {"data\\empty", ""},
        {"music\\same", CodeLike(200'000, 1)},
    };
    Tree expected;
    for (const auto& [name, bytes] : contents) {
        // The installer's names use backslashes, while ReadTree gives slashes.
        expected[ReplaceAll(name, "\\", "/")] = bytes;
    }
    const InstallerOptions ways[] = {
        {Compression::kStored},
        {Compression::kLzma1},
        {Compression::kLzma2, false, true},
        {Compression::kStored, true, true},
        {Compression::kLzma1, true},
        {Compression::kLzma2, true},
        {Compression::kLzma2, false, true, 500'000},
    };
    for (const InstallerOptions& way : ways) {
        SCOPED_TRACE(&way - ways);
        EXPECT_EQ(Unpack(Installer(contents, way).Serialize()), "");
        // Compared inside EXPECT_TRUE, as EXPECT_EQ would print megabytes of contents on a
        // failure.
        EXPECT_TRUE(ReadTree(output) == expected);
        // The last report has to be 5 of 5: the empty file counts, and so does the one that shares
        // its bytes.
        EXPECT_EQ(progress, std::pair(contents.size(), contents.size()));
    }
}

// Found by fuzzing: a chunk's properties may claim any dictionary, here the largest, for two small files.
TEST_F(Inno, TakesNoMoreMemoryThanItsFilesNeed) {
    constexpr size_t kSignature = 4;
    constexpr uint8_t kLargestLzma2Dictionary = 40;
    for (const Compression compression : {Compression::kLzma1, Compression::kLzma2}) {
        Installer installer(smallGame, {.compression = compression, .solid = true});
        // A chunk begins with a 4-byte signature, followed by the compressor's properties. For
        // LZMA1 these are one byte and then a 4-byte dictionary size; for LZMA2 a single byte
        // stands for the size, and 40 is its highest value.
        uint8_t* const properties = &installer.chunks.at(installer.data.at(0).startOffset + kSignature);
        if (compression == Compression::kLzma1) {
            std::memcpy(properties + 1, "\xFF\xFF\xFF\xFF", 4);
        } else {
            *properties = kLargestLzma2Dictionary;
        }
        // Serialized before the measuring starts, so that the blocks this takes do not count.
        const std::string file = installer.Serialize();
        const LargestAllocation largest;
        EXPECT_EQ(Unpack(file), "");
        EXPECT_LE(largest.Size(), LzmaStream::kStep);  // what the header's decoding asks for
        EXPECT_EQ(ReadTree(output),
                  (Tree{{"RainbowSix.exe", smallGame.at("RainbowSix.exe")}, {"data/b.txt", "second file"}}));
    }
}

TEST_F(Inno, UndoesTheCallFilterExceptAcrossBlocks) {
    // The filter stores a target as an absolute position, and undoing it subtracts the position
    // after the instruction. The CALL at 0 holds 0x1000 and ends at 5, which gives 0xFFB. The JMP
    // at 5 holds 2 and ends at 10, which gives -8, or F8 FF FF FF.
    std::string stored(0x10010, '\x90');
    stored.replace(0, 10, "\xE8\x00\x10\x00\x00\xE9\x02\x00\x00\x00"s);
    // This CALL takes the bytes 0xFFFC to 0x10000 and so crosses the end of the first 64 KiB
    // block. It has to come out as it was stored.
    stored.replace(0xFFFC, 5, "\xE8\x01\x02\x03\x00"s);
    Installer installer({{"RainbowSix.exe", stored}}, {});
    // Set by hand after packing, so the bytes above go in as they stand and the unpacker still
    // treats them as filtered.
    installer.data[0].flags |= 0x10;
    ASSERT_EQ(Unpack(installer.Serialize()), "");
    EXPECT_TRUE(Slurp(output / "RainbowSix.exe") ==
                stored.replace(0, 10, "\xE8\xFB\x0F\x00\x00\xE9\xF8\xFF\xFF\xFF"s));
}

TEST_F(Inno, KeepsOnlyTheGamesFilesAndOnlyInsideTheFolder) {
    // The folders are spelled in capitals here, and data\map\b below has to join DATA/Map instead
    // of making a second folder.
    const Tree kept = FilesNamed({"RainbowSix.exe", "MVoice.vxp", "DATA/Map/a", "MUSIC/t.ogg"});
    // The names fail for different reasons: database merely begins like the folder data, some
    // climb out with .., and others hold a lone dot, a leading backslash, a colon or a byte
    // outside ASCII.
    const Tree dropped = FilesNamed({"readme.txt", "database", R"(data\..\..\x)", "data/../../x",
                                     R"(data\.\x)", R"(\data\x)", R"(data\c:x)", "data\\caf\xE9", "../x"});
    for (const size_t partSize : {0, 100}) {
        Installer installer(kept + dropped + Tree{{"data\\map\\b", "b"}}, {.partSize = partSize});
        // The name contains a zero byte after the two dots. Cut off there, as a C string would be,
        // it would end in a plain .. step.
        installer.files.push_back({"{app}\\data\\..\0\\x"s, "", "", 0});
        installer.files.push_back({"{app}\\data\\no data"});
        // This entry and the next point at real data, entry 0, so they are left out for their
        // folder and for their script call, not for want of contents.
        installer.files.push_back({"{tmp}\\data\\x", "", "", 0});
        installer.files.push_back({"{app}\\data\\x", "", "before_install_dependency('a', 'b', 1)", 0});
        EXPECT_EQ(Unpack(installer.Serialize()), "");
        EXPECT_EQ(ReadTree(output), (kept + Tree{{"DATA/Map/b", "b"}}));
        ExpectNothingOutside();
    }
}

TEST_F(Inno, ReadsOnlyTheVersionsThatItKnows) {
    // The (u) belongs to the version: 5.5.7 is read with it and refused without it.
    const std::pair<std::string, bool> versions[] = {
        {"(5.5.7) (u)", true},  {"(5.5.9) (u)", true}, {"(5.6.0) (u)", true},  {"(5.5.6) (u)", false},
        {"(5.6.1) (u)", false}, {"(5.5.7)", false},    {"(6.0.0) (u)", false},
    };
    Installer installer(smallGame, {});
    // The other of the two IDs by which the offset table is found.
    installer.tableId = "\x6E\x53\x35\x57\x37\x64\x54\x83\xAA\x1B\x0F\x6A";
    for (const auto& [version, isRead] : versions) {
        installer.version = "Inno Setup Setup Data " + version;
        EXPECT_EQ(
            Unpack(installer.Serialize()),
            isRead ? "" : "this installer is a version Vantral cannot read (" + installer.version + ")");
    }
}

// One way to spoil a sound installer: the options to build it with, the change to make before it
// is serialized, and the exact message that has to follow.
struct Damage {
    InstallerOptions options;
    void (*apply)(Installer&);
    const char* reason;
};

constexpr InstallerOptions kStored = {Compression::kStored};
constexpr InstallerOptions kPacked = {Compression::kLzma2};
constexpr InstallerOptions kParts = {.partSize = 100};
constexpr const char* kNotUnpacked = "a file in the installer could not be unpacked";
constexpr const char* kCutShort = "the installer is cut short";

void SetPartSize(Installer& installer, const char* size) {
    // The third argument is the size that the second part claims after unpacking. The part holds
    // 50 bytes, so 49 and 51 are both refused. 18446744073709551566 is 2^64 - 50: added to the
    // first part's 100 in 64 bits, it would wrap to a harmless-looking 50.
    installer.files[1].afterInstall =
        FormatToString("after_install('', %zu, %s)", installer.data[1].fileSize, size);
}

// Several rows aim at sums that wrap. UINT64_MAX - 9 as a suboffset plus the executable's 150
// bytes gives 140 in 64 bits, and plus the 11 bytes of b.txt gives 1, so a check of the sum alone
// would let both pass. With kParts, entries 0 and 1 are the two parts of RainbowSix.exe; in the
// other rows entry 1 is b.txt.
const Damage damageTable[] = {
    {kPacked, [](Installer& it) { it.tamper = [](Bytes& header, Bytes&) { header[0] = 3; }; },
     "the installer's header could not be read"},
    {kPacked, [](Installer& it) { it.tamper = [](Bytes&, Bytes& entries) { entries.pop_back(); }; },
     "the installer's header could not be read (entries)"},
    {kPacked, [](Installer& it) { it.tamper = [](Bytes& header, Bytes&) { header.resize(65 << 20); }; },
     "the installer's header could not be unpacked"},
    {kPacked, [](Installer& it) { it.files[1].location = -2; },
     "the installer's list of files could not be found"},
    {kPacked,
     [](Installer& it) {
         it.tamper = [](Bytes& header, Bytes&) {
             // A copy is needed, since a vector may not insert a range of itself. Afterwards
             // whatever marks the list of files occurs twice in the header, and that counts as not
             // found.
             const Bytes again = header;
             header.insert(header.end(), again.begin(), again.end());
         };
     },
     "the installer's list of files could not be found"},
    {kPacked, [](Installer& it) { it.files[0].location = -1; },
     "there is no RainbowSix.exe in this installer: is it the Rainbow Six installer?"},
    {kPacked, [](Installer& it) { it.data[0].startOffset = UINT32_MAX; },
     "a file in the installer is not where it should be"},
    {kPacked, [](Installer& it) { it.data[0].flags |= 0x40; }, "the installer is encrypted"},
    {kPacked, [](Installer& it) { it.data[0].chunkSize = UINT64_MAX; }, kCutShort},
    {kPacked, [](Installer& it) { it.data[0].chunkSize = 20; }, kNotUnpacked},
    {kPacked, [](Installer& it) { it.data[0].fileSize += 1; }, kNotUnpacked},
    {kPacked, [](Installer& it) { it.data[0].fileSize = 1 << 30; }, kNotUnpacked},
    {kPacked, [](Installer& it) { it.data[0].chunkSuboffset = UINT64_MAX - 9; }, kNotUnpacked},
    {kStored, [](Installer& it) { it.data[1].chunkSuboffset = UINT64_MAX - 9; }, kCutShort},
    {kStored, [](Installer& it) { it.data[0].fileSize = uint64_t{1} << 40; },
     "could not unpack RainbowSix.exe from the installer (size)"},
    {kParts, [](Installer& it) { it.files[0].beforeInstall = "before_install('a', 'b')"; },
     "the installer's list of files could not be read (before_install('a', 'b'))"},
    {kParts,
     [](Installer& it) {
         // The first argument lacks the quotes that SetPartSize writes.
         it.files[1] = {"{tmp}", "after_install(a,1,2)"};
     },
     "the installer's list of files could not be read (after_install(a,1,2))"},
    {kParts, [](Installer& it) { it.files.resize(1); }, "the installer's list of files is incomplete"},
    {kParts, [](Installer& it) { it.data[1].fileSize += 1; },
     "the installer's list of files does not match its contents"},
    {kParts, [](Installer& it) { SetPartSize(it, "49"); },
     "could not unpack RainbowSix.exe from the installer"},
    {kParts, [](Installer& it) { SetPartSize(it, "51"); },
     "could not unpack RainbowSix.exe from the installer"},
    {kParts, [](Installer& it) { SetPartSize(it, "4000000000"); },
     "could not unpack RainbowSix.exe from the installer"},
    {kParts, [](Installer& it) { SetPartSize(it, "18446744073709551566"); },
     "could not unpack RainbowSix.exe from the installer (size)"},
};

TEST_F(Inno, EachKindOfDamageHasItsMessage) {
    for (const Damage& damage : damageTable) {
        Installer installer(smallGame, damage.options);
        damage.apply(installer);
        EXPECT_EQ(Unpack(installer.Serialize()), damage.reason) << "row " << &damage - damageTable;
    }
    std::string flipped = Installer(smallGame, {}).Serialize();
    // Changed after Serialize has worked out the checksums, unlike the changes made through
    // tamper, which get past them and end in other messages.
    flipped.back() ^= 1;
    EXPECT_EQ(Unpack(flipped), "the installer's header is damaged (checksum)");
}

TEST_F(Inno, EveryTruncationEndsInAMessage) {
    const std::string whole = Installer(smallGame, kParts).Serialize();
    for (size_t length = 0; length < whole.size(); ++length) {
        // Which message comes depends on how much is left. ASSERT stops at the first wrong length
        // instead of reporting thousands.
        ASSERT_THAT(Unpack(whole.substr(0, length)),
                    testing::AnyOf(kCutShort, "it is not an Inno Setup installer"));
    }
}

TEST_F(Inno, MutationsNeverCrashOrEscape) {
    std::minstd_rand random(1998);
    const auto mutate = [&random](Bytes& bytes) {
        constexpr uint8_t kTelling[] = {0, 1, '.', '\\', 0x7F, 0x80, 0xFF};
        // Changes none, one or two bytes. The remainder below needs bytes that are not empty.
        for (auto count = random() % 3; count > 0; --count) {
            const uint8_t value = random() % 2 == 0 ? kTelling[random() % std::size(kTelling)] : random();
            bytes[random() % bytes.size()] = value;
        }
    };
    int refused = 0;
    for (const InstallerOptions& options :
         {kStored, kParts, InstallerOptions{Compression::kLzma1, true, true}}) {
        Installer original(smallGame, options);
        original.compressBlocks = false;
        // Called during Serialize, so the header and the data entries are changed anew in each
        // round.
        original.tamper = [&](Bytes& header, Bytes& dataEntries) {
            mutate(header);
            mutate(dataEntries);
        };
        for (int round = 0; round < 400; ++round) {
            // A fresh copy, so that damage to the chunks does not pile up from round to round. The
            // random numbers are shared by reference and go on.
            Installer installer = original;
            mutate(installer.chunks);
            refused += Unpack(installer.Serialize()).empty() ? 0 : 1;
        }
    }
    // There are 1200 rounds; a low count would mean that the mutations hardly reach anything that
    // is checked.
    EXPECT_GT(refused, 300);
    // Unpack empties just its own folder, so a file that escaped in an early round would still be
    // here.
    ExpectNothingOutside();
}

}  // namespace
}  // namespace vantral
