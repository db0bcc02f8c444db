// The small pieces of C from which instructions are built: registers, addresses and operands.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "common/text.h"
#include "recomp/x86/instruction.h"

namespace vantral {

// Thrown, with a reason, for an instruction that cannot be translated. It becomes a stop in the generated C.
struct Unsupported : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline const char* FormatArgument(const std::string& text) { return text.c_str(); }
inline const char* FormatArgument(const char* text) { return text; }
inline int FormatArgument(int number) { return number; }
inline uint32_t FormatArgument(uint32_t number) { return number; }

// FormatToString that also takes a std::string for %s.
template <typename... Arguments>
std::string CText(const char* format, const Arguments&... arguments) {
    return FormatToString(format, FormatArgument(arguments)...);
}

// An operation's width of 1, 2 or 4 bytes, in the forms in which the C needs it.
struct Width {
    int bytes;

    int Bits() const { return 8 * bytes; }
    int TopBit() const { return Bits() - 1; }
    uint32_t SignBit() const { return 1U << TopBit(); }
    const char* Mask() const { return bytes == 1 ? "0xffu" : (bytes == 2 ? "0xffffu" : "0xffffffffu"); }
    const char* SignedType() const { return bytes == 1 ? "int8_t" : (bytes == 2 ? "int16_t" : "int32_t"); }
};

// Reads are expressions, zero-extended to 32 bits. Writes are statements and leave the rest of a register
// alone.
std::string RegReadText(Register reg);
std::string RegWriteText(Register reg, const std::string& value);
std::string AddressText(const X86Operand& operand);
std::string ReadOperandText(const X86Operand& operand);
std::string WriteOperandText(const X86Operand& operand, const std::string& value);

}  // namespace vantral
