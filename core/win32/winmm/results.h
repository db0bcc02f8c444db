// The results of WINMM's functions.
#pragma once

#include <cstdint>
#include <string_view>

namespace vantral {

// The module name under which the mmio and timer functions are registered.
constexpr std::string_view kWinmm = "WINMM.dll";

// The game receives these numbers, so they must stay WINMM's own. Timer errors count from 96 and
// mmio errors from 256.
constexpr uint32_t kMmNoError = 0;
constexpr uint32_t kMmInvalidHandle = 5;
constexpr uint32_t kMmNoDriver = 6;
constexpr uint32_t kMmInvalidParameter = 11;
constexpr uint32_t kTimerNoCanDo = 97;
constexpr uint32_t kMmioFileNotFound = 257;
constexpr uint32_t kMmioOutOfMemory = 258;
constexpr uint32_t kMmioCannotOpen = 259;
constexpr uint32_t kMmioCannotWrite = 262;
constexpr uint32_t kMmioCannotSeek = 263;
constexpr uint32_t kMmioChunkNotFound = 265;
constexpr uint32_t kMmioInvalidFile = 272;

}  // namespace vantral
