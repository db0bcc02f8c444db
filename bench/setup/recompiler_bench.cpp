// How long analysis and generation take on a generated program as large as the game.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>

#include "bench/support/comparison.h"
#include "common/text.h"
#include "tests/recomp/cross_program.h"
#include "tests/support/child_process.h"

namespace vantral {
namespace {

constexpr int kGameFunctions = 20000;
constexpr int kBlocksInAFunction = 11;  // Some 200 bytes, and 4 MB in all.
constexpr int kTurns = 3;

// %d is the number of a function.
constexpr const char* kBlocks[] = {
    "mov eax, [ebp+8]; mov ecx, [esi+eax*4+16]; add ecx, edi; mov [ebp-4], ecx; lea edx, [ecx+%d]",
    "cmp dword ptr [esi+%d], 0; mov eax, edi; jle 1f; sub edi, [ebp-8]; sbb eax, eax; 1: and eax, 0xff",
    "fld dword ptr [esi+%d]; fmul dword ptr [ebp+12]; fadd qword ptr [ebp-16]; fstp dword ptr [edi+4]",
    "fld dword ptr [ebp-8]; fcomp dword ptr [esi+%d]; fnstsw ax; test ah, 0x41; jne 1f; inc edi; 1:",
    "push edi; push 1; mov ecx, esi; call f%d; add esp, 8; test al, al; sete bl",
    "mov eax, [esi]; push %d; mov ecx, esi; call [eax+12]; mov edi, eax",
    "mov ecx, %d; 1: mov dl, [esi+ecx]; shl edx, 3; xor edi, edx; dec ecx; jnz 1b",
};

// Every function is in a virtual table, and one in sixteen has a switch.
std::string GameAssembly(int functions) {
    // A fixed seed, so that every run measures the same program.
    std::mt19937 random(1);
    std::string text = "entry: ret\n";
    for (int function = 0; function < functions; ++function) {
        // Each function starts on a 16-byte boundary, with 0xcc bytes filling the gap before it.
        text += FormatToString(".balign 16, 0xcc; f%d: push ebp; mov ebp, esp; sub esp, 16\n", function);
        for (int block = 0; block < kBlocksInAFunction; ++block) {
            // The number stays below the count of functions because one of the blocks calls the
            // function it names. In the others it is a displacement or a constant. The numeric
            // labels may repeat, as 1f and 1b refer to the nearest one.
            text += FormatToString(kBlocks[random() % std::size(kBlocks)],
                                   static_cast<int>(random() % functions)) +
                    "\n";
        }
        // The check against 2 bounds the jump table that lies in the code after the jump. Case 0
        // goes to 1 and falls through to 2, case 1 goes to 2, and case 2 goes straight to the exit
        // at 3.
        text += function % 16 == 0
                    ? "cmp eax, 2; ja 3f; jmp [eax*4+4f]; 4: .long 1f, 2f, 3f; 1: inc eax; 2: inc edi\n"
                    : "";
        // Label 3 is in every function, as both the range check and the table may jump to it. The
        // data section collects one address for each function.
        text += FormatToString("3: leave; ret 4; .data; .long f%d; .text\n", function);
    }
    return text;
}

double BestSeconds(const std::function<void()>& work) {
    auto best = std::chrono::duration<double>::max();
    for (int turn = 0; turn < kTurns; ++turn) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min<std::chrono::duration<double>>(best, std::chrono::steady_clock::now() - start);
    }
    return best.count();
}

double SecondsToRecompile(const CrossProgram& program) {
    return BestSeconds([&] {
        // The generated text is still formatted and written, but no disk adds to the time.
        std::ofstream out("/dev/null");
        // Analysis is repeated in every turn, so the time covers both steps.
        GenerateModule(program.Image(), AnalyzeGame(program.Image()), {}, out);
    });
}

// Linux gives ru_maxrss in kilobytes. It is the highest value since the process started and never
// falls, and child processes are not in it.
double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

}  // namespace

void RunComparisons() {
    const CrossProgram game(GameAssembly(kGameFunctions));
    const double seconds = SecondsToRecompile(game);
    const double disassembling = BestSeconds([&] {
        // The shell takes the first argument after the command as $0, so the path is never parsed
        // as shell text.
        RunProcess({"sh", "-c", "i686-w64-mingw32-objdump -d \"$0\" >/dev/null", game.File()});
    });
    ReportTimes("recompiling 4 MB of code / objdump -d", 3, seconds, disassembling);
    // Read before the program of twice the size is built, which would raise the peak for good.
    ReportFigure("memory for recompiling 4 MB of code", 600, PeakMegabytes(), "MB");

    const CrossProgram twice(GameAssembly(2 * kGameFunctions));
    // Work that grows in step with the code gives about 2, and quadratic work would give about 4,
    // so a limit of 2.3 catches a step that scales badly.
    ReportTimes("recompiling 8 MB of code / 4 MB", 2.3, SecondsToRecompile(twice), seconds);
}

}  // namespace vantral
