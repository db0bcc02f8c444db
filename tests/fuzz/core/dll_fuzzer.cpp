// A Windows DLL, mapped and relocated but not run.
#include "core/platform/windows_abi.h"
#include "core/win32/dll/library_image.h"
#include "tests/fuzz/fuzzer.h"

namespace vantral {

void Fuzz(ByteSpan input) {
    std::string reason;
    const std::optional<LibraryImage> image = MapLibrary(input, reason);
    if (!image) {
        return;
    }
    Require(image->entryRva < image->size);
    for (const GameImport& import : image->imports) {
        // The sum is widened to 64 bits first: with an iatRva of 0xFFFFFFFF, a 32-bit sum would
        // wrap round to a small number and pass the check.
        Require(uint64_t{import.iatRva} + sizeof(void*) <= image->size);
    }
    for (const auto& [ordinal, function] : image->exportsByOrdinal) {
        Require(AddressOf(function) - AddressOf(image->base.get()) < image->size);
    }
}

}  // namespace vantral
