/*
 * Assembles a small program afresh for each test and checks how LoadPeImage reads it. The fixture
 * keeps both the loaded image and the file's raw bytes. The refusal and mutation tests patch or
 * cut a copy of those bytes, at offsets worked out from the PE headers, and load the result. A
 * file that loads has to leave the reason empty, and a refused one has to fill it.
 */
#include <gmock/gmock.h>

#include <cstring>
#include <random>

#include "common/byte_reader.h"
#include "tests/recomp/cross_program.h"

namespace vantral {
namespace {

constexpr std::string_view kProgram = R"(
entry:  push offset callback
        call [__imp__GetACP@0]
        cmp eax, 1
        ja done
        jmp [eax*4+table]
first:  fld1
        fstp dword ptr [value]
done:   call [__imp__ExitProcess@4]
table:  .long first, done
callback: ret
        .data
value:  .long 0x12345678, callback
)";

class PeImageTest : public testing::Test {
protected:
    // The field at 0x3C holds the file offset of the PE signature.
    uint32_t Header() const { return ByteReader(AsBytes(file), 0x3C).U32(); }
    // 0xF8 is 4 bytes of signature, 20 of file header and 224 of 32-bit optional header.
    uint32_t FirstSection() const { return Header() + 0xF8; }

    // The offset is not checked: all four bytes have to lie inside the file.
    std::string With(uint32_t offset, uint32_t value) const {
        std::string changed = file;
        std::memcpy(&changed[offset], &value, sizeof value);
        return changed;
    }

    static std::string Refusal(const std::string& bytes) {
        std::string reason;
        return LoadPeImage(AsBytes(bytes), reason) ? "accepted" : reason;
    }

    // Has to stay ahead of file, whose initializer reads it.
    const CrossProgram program{kProgram};
    const std::string file = Slurp(program.File());
};

TEST_F(PeImageTest, LaysTheProgramOutAsItsLinkerMeant) {
    const PeImage& image = program.Image();
    EXPECT_EQ(image.entry, program["entry"]);
    EXPECT_EQ(image.codeBegin, 0x401000U);
    EXPECT_TRUE(image.InCode(program["callback"]));
    EXPECT_FALSE(image.InCode(program["value"]));
    EXPECT_EQ(image.ReadU32(program["value"]), 0x12345678U);
    EXPECT_EQ(image.ReadU32(image.imageBase - 1), 0U);
    EXPECT_EQ(image.imports.size(), 2U);
    // The instruction at done is a CALL through memory: two bytes of opcode, then the address of
    // the import slot.
    EXPECT_EQ(image.imports.at(image.ReadU32(program["done"] + 2)), "KERNEL32.dll!ExitProcess");
}

TEST_F(PeImageTest, NamesImportsByOrdinalAndFromTheSlotsWhenThereIsNoLookupList) {
    const PeImage& image = program.Image();
    const auto fileOffset = [&](uint32_t address) {
        return static_cast<uint32_t>(file.find(AsText(image.BytesFrom(address).first(20))));
    };
    // 128 is 24 for signature and file header, plus 104 into the optional header, where the import
    // table's address stands.
    const uint32_t descriptor = image.imageBase + ByteReader(AsBytes(file), Header() + 128).U32();
    const uint32_t slot = image.imports.begin()->first;
    std::string changed = With(fileOffset(descriptor), 0);
    // Little-endian 0x92340017: the top bit marks an ordinal, which is the low 16 bits, 0x17 = 23.
    changed.replace(fileOffset(slot), 4, "\x17\x00\x34\x92", 4);
    std::string reason;
    EXPECT_EQ(LoadPeImage(AsBytes(changed), reason).value().imports.at(slot), "KERNEL32.dll!#23");
}

TEST_F(PeImageTest, SaysWhyItRefusesAFile) {
    EXPECT_EQ(Refusal(""), "not a Windows program");
    EXPECT_EQ(Refusal(With(0x3C, 0xFFFFFFF0)), "not a Windows program");
    // One byte less than signature and file header take; the next case is one byte short of a
    // 40-byte section header.
    EXPECT_EQ(Refusal(file.substr(0, Header() + 23)), "not a Windows program");
    EXPECT_EQ(Refusal(file.substr(0, FirstSection() + 39)), "damaged section table");
    EXPECT_EQ(Refusal(With(FirstSection() + 8, 0xFFFFF800)),
              "damaged section table");  // Its end wraps to 0x800.
    EXPECT_EQ(Refusal(With(FirstSection() + 12, 0x70000000)), "damaged section table");
    EXPECT_EQ(Refusal(With(Header() + 52, 0xFFFFF000)), "damaged section table");
    // Offset 4 is the middle of the 8-byte name, so .text becomes .textx.
    EXPECT_EQ(Refusal(With(FirstSection() + 4, 't' | 'x' << 8)), "no code section");
    EXPECT_EQ(Refusal(With(Header() + 4, 0)), "no code section");
}

TEST_F(PeImageTest, TruncatedAndMutatedFilesAreRefusedOrRecompiled) {
    int refused = 0;
    int recompiled = 0;
    const auto offer = [&](const std::string& bytes) {
        std::string reason;
        const auto image = LoadPeImage(AsBytes(bytes), reason);
        EXPECT_EQ(image.has_value(), reason.empty());
        refused += image ? 0 : 1;
        // A section that has grown by megabytes of zeros shows nothing new and takes long.
        if (image && image->image.size() < 0x20000) {
            EXPECT_THAT(Recompile(*image).text, testing::HasSubstr("rc_module"));
            ++recompiled;
        }
    };
    for (size_t length = 0; length < file.size(); length += 13) {
        offer(file.substr(0, length));
    }
    std::mt19937 random(1);
    // 1280 offsets with two values each make 2560 files, the same in every run because the seed is
    // fixed.
    for (uint32_t offset = 0; offset < 0xA00; offset += 2) {
        offer(With(offset, random()));
        offer(With(offset, random() % 2 == 0 ? 0xFFFFFFFF : random() % 0x5000));
    }
    EXPECT_GT(refused, 50);
    EXPECT_GT(recompiled, 1000);
}

}  // namespace
}  // namespace vantral
