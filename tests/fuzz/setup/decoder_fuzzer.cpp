// One x86 instruction. It must take exactly the bytes that its length claims.
#include "recomp/x86/instruction.h"
#include "tests/fuzz/fuzzer.h"

namespace vantral {

void Fuzz(ByteSpan input) {
    constexpr uint32_t kAddress = 0x401000;
    const std::optional<X86Instruction> instruction = DecodeInstruction(input, kAddress);
    if (!instruction) {
        return;
    }
    Require(instruction->length > 0 && instruction->length <= input.size());
    Require(DecodeInstruction(input.first(instruction->length), kAddress).has_value());
    Require(!DecodeInstruction(input.first(instruction->length - 1), kAddress));
}

}  // namespace vantral
