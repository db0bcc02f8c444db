// Message boxes, for the game and for Vantral's own errors.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/win32/types.h"

namespace vantral {

constexpr uint32_t kMbOkCancel = 0x01;
constexpr uint32_t kMbYesNo = 0x04;
constexpr uint32_t kMbIconError = 0x10;
constexpr uint32_t kMbIconWarning = 0x30;

constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kIdYes = 6;
constexpr int kIdNo = 7;

// Waits for the player and returns the chosen button. The texts are in Windows-1252. A box that cannot
// be shown answers kIdOk when that was the only choice, and otherwise 0.
int PlatformMessageBox(HWND owner, std::string_view text, std::string_view caption, uint32_t type);

}  // namespace vantral
