// An executable, all the way to C.
#include <sstream>

#include "recomp/recompiler.h"
#include "tests/fuzz/fuzzer.h"

namespace vantral {

void Fuzz(ByteSpan input) {
    // A header that claims megabytes of zeros is sound, but slow.
    constexpr size_t kLargestImage = 0x10000;
    std::string reason;
    std::optional<PeImage> pe = LoadPeImage(input, reason);
    if (!pe || pe->image.size() > kLargestImage) {
        return;
    }
    const GeneratorConfig config = {.hooked = {pe->entry}, .patchSites = {pe->entry + 8}};
    std::ostringstream text;
    const std::optional<GeneratorReport> report = GenerateModule(*pe, AnalyzeGame(*pe), config, text);
    Require(report.has_value());
    const std::span code = std::span(pe->image).subspan(pe->codeBegin - pe->imageBase);
    LeaveOriginalCodeOut(*report, config, pe->codeBegin, code);
}

}  // namespace vantral
