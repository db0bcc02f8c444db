// The recompiler's reader of executables.
#include "recomp/pe/pe_image.h"
#include "tests/fuzz/fuzzer.h"

namespace vantral {

void Fuzz(ByteSpan input) {
    std::string reason;
    if (const std::optional<PeImage> pe = LoadPeImage(input, reason)) {
        Require(pe->imageBase <= pe->codeBegin && pe->codeBegin <= pe->codeEnd);
        Require(pe->codeEnd - pe->imageBase <= pe->image.size());
    }
}

}  // namespace vantral
