// What every fuzzer is made of. NAME_fuzzer.cpp defines Fuzz, and write_seeds.py gives it its first inputs.
#pragma once

#include <cstdlib>

#include "common/byte_reader.h"

namespace vantral {

// Hands one input to a reader. Refusing it is fine; a sanitizer's report, a hang or a broken promise is not.
void Fuzz(ByteSpan input);

// For what a reader promises its callers.
inline void Require(bool promise) {
    if (!promise) {
        std::abort();
    }
}

}  // namespace vantral
