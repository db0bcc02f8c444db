// What the generated code computes is proved by running it: see tests/system/differential_test.cpp.
#include <gmock/gmock.h>

#include <random>
#include <sstream>

#include "common/text.h"
#include "tests/recomp/cross_program.h"

namespace vantral {
namespace {

using testing::HasSubstr;
using testing::Not;

std::string TextOf(std::string_view assembly) { return Recompile(CrossProgram(assembly).Image()).text; }

TEST(Generator, WritesAFunctionWithOnlyTheLoadsStoresAndFlagsThatItNeeds) {
    EXPECT_THAT(
        TextOf("entry: cmp eax, 5; mov ecx, 1; jl 1f; sub ecx, edx; sete al; 1: ret 8"),
        HasSubstr("static void RCF_401000(RcCpu* c_) {\n"
                  "    register RcCpu* c; register uint32_t eax, ecx; uint32_t edx, ebx, esp, ebp, esi, edi; "
                  "uint32_t cf, pf, af, zf, sf, of; uint32_t t0, t1, t2; uint64_t q0;\n"
                  "    c = c_;\n"
                  "    eax = c->eax; edx = c->edx; esp = c->esp; \n"
                  "    ecx = 0x1u;\n"
                  "    if (((int32_t)(eax) < (int32_t)(0x5u))) goto L_40100f;\n"
                  "    t0 = ecx; t1 = edx; t2 = (t0 - t1) & 0xffffffffu; zf = (t2 == 0); ecx = t2;\n"
                  "    eax = (eax & 0xffffff00u) | (((zf ? 1u : 0u)) & 0xffu);\n"
                  "    L_40100f:;\n"
                  "    esp += 12u; c->eax = eax; c->ecx = ecx; c->esp = esp; return;\n"
                  "}\n"));
}

// A rotation by 0 is taken to read the carry and the overflow, so the addition before it must write them.
TEST(Generator, KeepsTheFlagsThatARotationByNothingIsTakenToRead) {
    const std::string text = TextOf("entry: add eax, ebx; rol eax, 0; ret");
    EXPECT_THAT(text, HasSubstr("cf = "));
    EXPECT_THAT(text, HasSubstr("of = "));
    EXPECT_THAT(text, Not(HasSubstr("zf = ")));
}

TEST(Generator, TurnsWhatItCannotTranslateIntoStops) {
    const std::pair<std::string, std::string> rows[] = {
        {"shrd eax, edx, 1", "shrd: instruction"},
        {"rcl eax, 1", "rcl: instruction"},
        {"cwd", "cwd: instruction"},
        {"rcr eax, 2", "rcr: rcr form"},
        {"shld ax, bx, 3", "shld: shld size"},
        {"imul bx", "imul: imul size"},
        {"imul ax, bx", "imul: imul16"},
        {"mul bx", "mul: mul size"},
        {"div bl", "div: div size"},
        {"push es", "push: register es"},
        {"mov eax, gs:[0]", "mov: segment gs"},
        {"fld1; fsincos", "fsincos: x87"},
        {"fisttp dword ptr [eax]", "fisttp: x87"},
        {"call 1f; ret; 1: .byte 0x0f, 0xff", "no instruction"},
    };
    std::string assembly = "entry:\n";
    for (const auto& [code, reason] : rows) {
        assembly += code + "\n";
    }
    const std::string text = TextOf(assembly);
    for (const auto& [code, reason] : rows) {
        EXPECT_THAT(text, HasSubstr("u, \"" + reason + "\"); return;"));
    }
    ExpectSelfContainedLibrary(text);
}

TEST(Generator, LetsTheCoreInterceptHookedFunctionsAndPatchSites) {
    const CrossProgram program(R"(
entry:  call plain
        call hooked
site:   call plain
        jz hooked
plain:  mov eax, 1
hooked: mov eax, 2
        ret
    )");
    const std::string text = Recompile(program.Image(), {{program["hooked"]}, {program["site"]}}).text;
    EXPECT_THAT(text, Not(HasSubstr(FormatToString("RCF_%x(c)", program["hooked"]))));
    EXPECT_THAT(text, HasSubstr(FormatToString("rc_call(c, 0x%xu); return;", program["hooked"])));
    EXPECT_THAT(text, HasSubstr(FormatToString("RCF_%x(c);", program["plain"])));
    EXPECT_THAT(text, HasSubstr("t0 = 0x40100fu + R32(0x40100bu);"));
}

TEST(Generator, KeepsAnImportsNameInsideItsComment) {
    PeImage image = CrossProgram("entry: call [__imp__GetACP@0]; ret").Image();
    image.imports.begin()->second = "A.dll!*/ SAVE; \"\n#error /*";
    const std::string text = Recompile(image).text;
    EXPECT_THAT(text, HasSubstr("/* A.dll!___SAVE____#error___ */"));
    ExpectSelfContainedLibrary(text);
}

TEST(Generator, ListsShortFunctionsAndInnerEntriesApartFromThoseToPatch) {
    const std::string text = TextOf(R"(
entry:  call brief
inner:  call next
brief:  ret 4
next:   mov eax, offset inner
        ret
    )");
    EXPECT_THAT(text,
                HasSubstr("rc_fns[] = {\n    {0x401000u, RCF_401000},\n    {0x40100du, RCF_40100d},\n};"));
    EXPECT_THAT(text,
                HasSubstr("rc_inner[] = {\n    {0x40100au, RCF_40100a},\n    {0x401005u, RCF_401005},\n};"));
    EXPECT_THAT(text, HasSubstr("rc_inner_parent[] = {\n    0,\n    0x401000u,\n};"));
    EXPECT_THAT(text, HasSubstr("rc_all[] = {\n    0x401000u, 0x40100au, 0x40100du,\n};"));
    EXPECT_THAT(text, HasSubstr(" 2u, rc_fns, 3u, rc_all, 2u, rc_inner,"));
}

// The call is traced after the run that it cuts, so the entry is not among what its parent collects.
TEST(Generator, WritesAnInnerEntryThatALaterFunctionHasCutOff) {
    const std::string text = TextOf(R"(
entry:  call first
        call second
        ret
first:  inc eax
cut:    inc eax
inner:  inc edi
        ret
second: push offset inner
        call cut
        ret
    )");
    EXPECT_THAT(text, HasSubstr("RCF_40100d(RcCpu* c_)"));
    EXPECT_THAT(text, Not(HasSubstr("no instruction")));
    ExpectSelfContainedLibrary(text);
}

// Noise is full of what no compiler writes: overlapping instructions, jumps to the next one, stray prefixes.
TEST(Generator, MakesValidCOfAnyBytes) {
    constexpr int kFunctions = 1500;
    std::mt19937 random(2);
    std::string calls = "entry:\n";
    std::string noise;
    for (int function = 0; function < kFunctions; ++function) {
        calls += FormatToString("call f%d\n", function);
        noise += FormatToString("f%d:\n", function);
        for (unsigned length = random() % 48; length > 0; --length) {
            noise +=
                FormatToString(".byte %u\n", static_cast<unsigned>(random() % (length % 4 == 0 ? 8 : 256)));
        }
        noise += random() % 8 == 0 ? FormatToString(".data; .long f%d + 3; .text\n", function) : "ret\n";
    }
    const CrossProgram program(calls + "ret\n" + noise);
    const AnalysisResult analysis = AnalyzeGame(program.Image());
    std::ostringstream out;
    std::vector<uint32_t> progress;
    const auto report =
        GenerateModule(program.Image(), analysis, {}, out, [&](uint32_t done, uint32_t total) {
            progress.push_back(done);
            EXPECT_EQ(total, analysis.functions.size() + analysis.continuations.size());
        });
    EXPECT_GT(report.value().continuationEntries, 20U);
    EXPECT_THAT(progress, testing::ElementsAre(1024));
    ExpectSelfContainedLibrary(out.str());
}

TEST(Generator, ReportsAStreamThatFails) {
    const CrossProgram program("entry: ret");
    std::ostream nowhere(nullptr);
    EXPECT_FALSE(GenerateModule(program.Image(), AnalyzeGame(program.Image()), {}, nowhere));
}

TEST(LeaveOut, KeepsOnlyWhatTheGameOrTheCoreStillReads) {
    const CrossProgram program(R"(
entry:   mov eax, [read + 4]
         push offset pointed + 1
         push offset hooked
read:    mov ecx, 1
         inc ecx
         mov edx, 2
gone:    inc eax
pointed: mov ebx, 3
gone2:   call hooked
site:    call brief
gone3:   ret
padding: .byte 0xcc, 0xcc
brief:   ret
hooked:  .fill 19, 1, 0x40
         ret
    )");
    const GeneratorConfig config = {{program["hooked"]}, {program["site"], 0xFFFFFFFE}};
    const PeImage& image = program.Image();
    const auto original = image.BytesFrom(image.codeBegin).first(program["hooked"] + 20 - image.codeBegin);
    std::vector<uint8_t> section(original.begin(), original.end());
    const LeaveOutStats stats =
        LeaveOriginalCodeOut(Recompile(image, config).report, config, image.codeBegin, section);

    std::string fate;
    for (size_t index = 0; index < section.size(); ++index) {
        fate += section[index] == original[index] ? 'k' : (section[index] == 0xF4 ? '.' : '?');
    }
    EXPECT_EQ(fate,
              "..............."
              "kkkkkkkkkkk"
              "."
              "kkkkk"
              "....."
              "kkkkk"
              "."
              "kk"
              "k"
              "kkkkkkkkkkkkkkkk....");
    EXPECT_EQ(stats.keptData, 16U);
    EXPECT_EQ(stats.keptHooks, 16U);
    EXPECT_EQ(stats.keptPatchSites, 5U);
    EXPECT_EQ(stats.keptShortFunctions, 1U);
    EXPECT_EQ(stats.leftOut, 26U);
    EXPECT_EQ(stats.instructionBytes, 64U);
}

}  // namespace
}  // namespace vantral
