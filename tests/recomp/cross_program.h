// Small Windows programs, cross-compiled while a test runs, with the addresses that the linker gave their
// symbols.
#pragma once

#include <map>
#include <set>

#include "recomp/recompiler.h"
#include "tests/support/scratch_folder.h"

namespace vantral {

class CrossProgram {
public:
    // Assembly in Intel syntax, which begins in the code section. `entry` is where the program starts.
    explicit CrossProgram(std::string_view assembly, const std::vector<std::string>& moreArguments = {});

    [[nodiscard]] fs::path File() const { return folder_ / "program.exe"; }
    [[nodiscard]] const PeImage& Image() const { return image_; }
    [[nodiscard]] const std::map<std::string, uint32_t>& Symbols() const { return symbols_; }
    uint32_t operator[](const std::string& symbol) const { return symbols_.at(symbol); }

    // The symbols at the keys of a map. A key that has none is given as a number.
    template <typename Map>
    std::set<std::string> Names(const Map& byAddress) const {
        std::set<std::string> names;
        for (const auto& [address, value] : byAddress) {
            names.insert(NameAt(address));
        }
        return names;
    }

private:
    std::string NameAt(uint32_t address) const;

    ScratchFolder folder_;
    PeImage image_;
    std::map<std::string, uint32_t> symbols_;
};

struct Module {
    std::string text;
    GeneratorReport report;
};
Module Recompile(const PeImage& image, const GeneratorConfig& config = {});

// Fails the test unless TinyCC makes of the text, without a word, a library that needs nothing from outside.
void ExpectSelfContainedLibrary(const std::string& text);

}  // namespace vantral
