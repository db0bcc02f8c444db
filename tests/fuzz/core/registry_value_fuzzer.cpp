// A registry value's text in the settings file. Stored again, it must stay on its line.
#include "core/win32/registry/stored_value.h"
#include "tests/fuzz/fuzzer.h"

namespace vantral {

void Fuzz(ByteSpan input) {
    constexpr std::string_view kBaseFolder = "Z:\\game";
    for (const std::string_view name : {"Volume", "MapPath"}) {
        const RegistryValue value = DecodeRegistryValue(name, AsText(input), kBaseFolder);
        Require(!HasLineBreak(EncodeRegistryValue(name, value.type, value.data, kBaseFolder)));
    }
}

}  // namespace vantral
