// The few opcodes that are recognised or written as plain bytes.
#pragma once

#include <cstdint>

namespace vantral::opcode {

constexpr uint8_t kNop = 0x90;
constexpr uint8_t kMovEax = 0xB8;
constexpr uint8_t kRetAndPop = 0xC2;
constexpr uint8_t kRet = 0xC3;
constexpr uint8_t kInt3 = 0xCC;
constexpr uint8_t kJmp = 0xE9;
constexpr uint8_t kJmpShort = 0xEB;
constexpr uint8_t kHlt = 0xF4;

constexpr uint32_t kJmpLength = 5;  // and that of a call

}  // namespace vantral::opcode
