// What the differential tests and the guests cannot reach: damaged x87 counts, and the tables.
#include <gmock/gmock.h>

#include "core/game/runtime/entry_table.h"
#include "core/game/runtime/slots.h"
#include "core/game/runtime/x87.h"

namespace vantral {
namespace {

TEST(X87, ADepthOutsideTheStackIsClamped) {
    // 0xFFFFFFFF stands for a count that fell below zero and moves nothing; 1000 is cut to the
    // eight registers there are.
    for (const auto& [depth, moved] : {std::pair(0xFFFFFFFFU, 0U), {1000, 8}, {3, 3}}) {
        // Counted from the top, register 6, the values run 0, 1, 2 and so on, so each equals its
        // position.
        RcCpu cpu{.ftop = 6, .fdepth = depth, .st = {2, 3, 4, 5, 6, 7, 0, 1}};
        RcCpu taken{};
        GiveX87ToProcessor(cpu);
        TakeX87FromProcessor(taken);
        ASSERT_EQ(taken.fdepth, moved);
        for (uint32_t position = 0; position < moved; ++position) {
            EXPECT_EQ(taken.st[(taken.ftop + position) % 8], position);
        }
    }
}

TEST(X87, TheSaveAreaIsTheProcessorsOwn) {
    std::array<uint16_t, 54> processors{};
    // The first value pushed lands in register 7 and the second in register 6, which is then the
    // top.
    asm volatile("fninit; fldpi; fld1; fnsave %0" : "=m"(processors));
    RcCpu cpu{};
    runtimeTable.frstor(&cpu, AddressOf(processors.data()));
    EXPECT_EQ(cpu.fdepth, 2);
    EXPECT_EQ(cpu.st[6], 1);
    EXPECT_EQ(cpu.st[7], runtimeTable.fldpi());

    std::array<uint16_t, 54> ours{};
    runtimeTable.fnsave(&cpu, AddressOf(ours.data()));
    // The environment takes words 0 to 13, then each register five: the top one starts at word 14,
    // the next at 19.
    for (const size_t word : {0, 2, 4, 14, 17, 18, 19, 22, 23}) {
        EXPECT_EQ(ours[word], processors[word]) << word;
    }
    // Saving also resets the unit, as fninit does.
    EXPECT_THAT((std::array{cpu.ftop, cpu.fdepth, cpu.fcw}), testing::ElementsAre(0, 0, 0x37F));
}

TEST(EntryTable, FindsEveryEntryAndNothingElse) {
    EXPECT_EQ(EntryTable().Find(0x401000), nullptr);

    std::vector<RcEntry> entries;
    for (uint32_t address = 0x401000; address < 0x480000; address += 16) {
        entries.push_back({address, PointerAt<void(RcCpu*)>(~address)});
    }
    // A second entry for an address must not displace the first.
    entries.push_back({0x401000, nullptr});
    const EntryTable table(entries);
    for (uint32_t address = 0x401000; address < 0x480000; address += 8) {
        // The addresses halfway between entries must give null.
        ASSERT_EQ(AddressOf(table.Find(address)), address % 16 == 0 ? ~address : 0);
    }
    EXPECT_EQ(table.Find(0), nullptr);
}

}  // namespace
}  // namespace vantral
