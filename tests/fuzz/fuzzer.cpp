/*
 * Passes each libFuzzer input to Fuzz and always returns 0.
 */
#include "tests/fuzz/fuzzer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vantral::Fuzz({data, size});
    return 0;
}
