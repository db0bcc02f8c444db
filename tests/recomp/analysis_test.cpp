#include <gmock/gmock.h>

#include "tests/recomp/cross_program.h"

namespace vantral {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

TEST(Analysis, FindsEveryFunctionOfACompiledProgram) {
    const CrossProgram program(
        "entry: ret; .balign 16, 0xcc",
        {"-O2", "-march=i386", "-mtune-ctrl=^himode_math", "-mno-ieee-fp", "-falign-functions=1",
         "-I" + SourcePath("").string(), SourcePath("tests/standin/guests/workloads/recompiled.c")});
    std::map<uint32_t, std::string> linked;
    for (const auto& [name, address] : program.Symbols()) {
        if (program.Image().InCode(address) && !name.ends_with("etext")) {
            linked[address] = name;
        }
    }
    const AnalysisResult result = AnalyzeGame(program.Image());
    EXPECT_GT(linked.size(), 10U);
    EXPECT_THAT(program.Names(result.functions), testing::IsSupersetOf(program.Names(linked)));
    EXPECT_THAT(result.continuations, IsEmpty());
}

TEST(Analysis, FindsFunctionsByEveryKindOfEvidenceAndTakesNoDataForOne) {
    const CrossProgram program(R"(
entry:      call called
            push offset pushed
            mov dword ptr [eax], offset stored
            push offset notCode
            call [__imp__ExitProcess@4]
            .byte 0x0f, 0xff, 0xcc
called:     mov eax, 0xc3c3c3c3
            ret
pushed:     ret
stored:     ret 8
virtual:    call helper
            jmp called
helper:     ret
notCode:    call neverKept
            .byte 0x0f, 0xff, 0xcc
neverKept:  ret
            .balign 16, 0xcc
unreferenced: xor eax, eax
            ret
            .balign 16, 0x90
jumpsOut:   jmp 0x300000
            .data
            .long virtual, virtual, called + 2, notCode, called - 1
    )");
    std::vector<std::string_view> progress;
    const AnalysisResult result =
        AnalyzeGame(program.Image(), [&](std::string_view what) { progress.push_back(what); });

    EXPECT_THAT(
        program.Names(result.functions),
        testing::IsSupersetOf({"entry", "called", "pushed", "stored", "virtual", "helper", "unreferenced"}));
    for (const uint32_t address :
         {program["notCode"], program["neverKept"], program["jumpsOut"], program["called"] + 2}) {
        EXPECT_FALSE(result.functions.contains(address)) << std::hex << address;
    }
    EXPECT_EQ(result.functions.at(program["virtual"]).reason, StartReason::kData);
    EXPECT_EQ(result.functions.at(program["unreferenced"]).reason, StartReason::kGap);
    EXPECT_EQ(result.rounds, 1U);
    EXPECT_THAT(progress, ElementsAre("analysis pass", "analysis pass"));
}

TEST(Analysis, MeasuresJumpTables) {
    struct Row {
        const char* dispatch;
        uint32_t count;
        uint32_t byteTableLength = 0;
    };
    const Row rows[] = {
        {"cmp eax, 2; ja done; mov ecx, 1; jmp [eax*4+table]", 3},
        {"and edx, 1; jmp [edx*4+table]", 2},
        {"cmp bl, 2; ja done; jmp [ebx*4+table]", 3},
        {"cmp ecx, 4; ja done; xor eax, eax; mov al, [ecx+bytes]; jmp [eax*4+table]", 3, 5},
        {"cmp esi, 5; ja done; movzx eax, byte ptr [esi*1+bytes]; jmp [eax*4+table]", 4, 6},
        {"cmp eax, 1; inc eax; jmp [eax*4+table]", 4},
        {"neg ecx; jmp [ecx*4+table+12]", 4},
        {"cmp eax, 0x7ffffffe; jmp [eax*4+table]", 4096},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.dispatch);
        const CrossProgram program(std::string("entry: ") + row.dispatch + R"(
case0:  inc eax
case1:  inc eax
case2:  inc eax
done:   ret
case3:  ret
        .balign 4, 0xcc
table:  .long case0, case1, case2, case3
bytes:  .byte 0, 2, 1, 0, 1, 3
        )");
        const AnalysisResult result = AnalyzeGame(program.Image());
        ASSERT_EQ(result.jumpTables.size(), 1U);
        const JumpTable& table = result.jumpTables.begin()->second;
        EXPECT_EQ(table.Lowest(), program["table"]);
        EXPECT_EQ(table.count, row.count);
        EXPECT_EQ(table.byteTableLength, row.byteTableLength);
        EXPECT_EQ(result.functions.at(program["entry"]).runStarts.contains(program["case3"]), row.count >= 4);
        EXPECT_EQ(result.rounds, 2U);
    }
}

// Only a round that knows the table's bytes to be data can accept a function that has no padding before it.
TEST(Analysis, FindsAFunctionRightAfterAJumpTable) {
    const CrossProgram program(R"(
entry:  and eax, 1
        jmp [eax*4+table]
case:   ret
        .balign 4, 0xcc
table:  .long case, case
after:  ret
        .data
        .long after
    )");
    EXPECT_THAT(program.Names(AnalyzeGame(program.Image()).functions),
                UnorderedElementsAre("entry", "after"));
}

TEST(Analysis, MakesCatchContinuationsPartOfTheirFunction) {
    const CrossProgram program(R"(
entry:      push -1
            push offset stub
            pop eax
leaves:     ret
handler:    test ecx, ecx
            jz other
            mov eax, offset resumes
            ret
other:      mov eax, offset leaves
            ret
resumes:    inc eax
            jmp leaves
stub:       mov eax, offset record
            {disp32} jmp frameHandler
frameHandler: ret
            .section .rdata
record:     .long 0x19930521, 2, 0, 1, tryBlock
tryBlock:   .long 0, 0, 1, 1, catchBlock
catchBlock: .long 0, 0, 0, handler
    )");
    const AnalysisResult result = AnalyzeGame(program.Image());
    EXPECT_FALSE(result.functions.contains(program["resumes"]));
    EXPECT_THAT(result.continuations, ElementsAre(std::pair(program["leaves"], program["entry"]),
                                                  std::pair(program["resumes"], program["entry"])));
    EXPECT_EQ(result.rounds, 2U);
    ExpectSelfContainedLibrary(Recompile(program.Image()).text);
}

TEST(Analysis, DropsANumberThatItTookForCodeWhenARealFunctionNeedsItsBytes) {
    const CrossProgram program(R"(
entry:      push offset callback
            ret
callback:   mov eax, 0xc340c300
            ret
            .data
            .long callback + 3
    )");
    const AnalysisResult result = AnalyzeGame(program.Image());
    EXPECT_THAT(program.Names(result.functions), Contains("callback"));
    EXPECT_FALSE(result.functions.contains(program["callback"] + 3));
    EXPECT_EQ(result.rounds, 2U);
}

}  // namespace
}  // namespace vantral
