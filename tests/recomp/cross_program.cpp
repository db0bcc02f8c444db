#include "tests/recomp/cross_program.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/byte_reader.h"
#include "common/text.h"
#include "tests/support/child_process.h"

namespace vantral {
namespace {

std::string OutputOf(const std::vector<std::string>& command) {
    const FinishedProcess finished = RunProcess(command);
    EXPECT_EQ(finished.exitCode, 0) << finished.output;
    return finished.output;
}

}  // namespace

CrossProgram::CrossProgram(std::string_view assembly, const std::vector<std::string>& moreArguments) {
    const fs::path source = folder_ / "program.s";
    Spill(source, ".intel_syntax noprefix\n.globl entry\n.text\n" + std::string(assembly) + "\n");
    std::vector<std::string> command = {
        "i686-w64-mingw32-gcc", "-nostdlib", "-Wl,-e,entry,--disable-reloc-section", "-o", File(), source};
    command.insert(command.end(), moreArguments.begin(), moreArguments.end());
    command.emplace_back("-lkernel32");
    OutputOf(command);

    std::istringstream lines(OutputOf({"i686-w64-mingw32-nm", "--defined-only", File()}));
    for (std::string address, type, name; lines >> address >> type >> name;) {
        if (!name.starts_with('.') && !name.starts_with("__")) {
            symbols_[name] = static_cast<uint32_t>(std::stoul(address, nullptr, 16));
        }
    }
    std::string reason;
    image_ = LoadPeImage(AsBytes(Slurp(File())), reason).value();
}

std::string CrossProgram::NameAt(uint32_t address) const {
    for (const auto& [name, at] : symbols_) {
        if (at == address) {
            return name;
        }
    }
    return FormatToString("%x", address);
}

Module Recompile(const PeImage& image, const GeneratorConfig& config) {
    std::ostringstream out;
    GeneratorReport report = GenerateModule(image, AnalyzeGame(image), config, out).value();
    return {out.str(), std::move(report)};
}

void ExpectSelfContainedLibrary(const std::string& text) {
    const ScratchFolder folder;
    for (const InterfaceHeader& header : InterfaceHeaders()) {
        Spill(folder / header.name, header.text);
    }
    Spill(folder / "rc_game.c", text);
    EXPECT_EQ(
        OutputOf({BuildPath("dist/runtime/tcc/tcc"), "-nostdinc", "-nostdlib", "-shared",
                  folder / "rc_game.c", BuildPath("dist/runtime/tcc/libtcc1.a"), "-o", folder / "game.so"}),
        "");
    const std::string symbols = OutputOf({"nm", "--dynamic", folder / "game.so"});
    EXPECT_TRUE(Contains(symbols, " T rc_module\n") && !Contains(symbols, " U ")) << symbols;
}

}  // namespace vantral
