// Window messages: their numbers, their record and the layout of their parameters.
#pragma once

#include <cstdint>

#include "core/win32/types.h"

namespace vantral {

// These are Windows' own message numbers, so they must keep their values.
constexpr uint32_t kWmDestroy = 0x002;
constexpr uint32_t kWmMove = 0x003;
constexpr uint32_t kWmSize = 0x005;
constexpr uint32_t kWmActivate = 0x006;
constexpr uint32_t kWmPaint = 0x00F;
constexpr uint32_t kWmClose = 0x010;
constexpr uint32_t kWmQuit = 0x012;
constexpr uint32_t kWmActivateApp = 0x01C;
constexpr uint32_t kWmNcDestroy = 0x082;
constexpr uint32_t kWmInput = 0x0FF;
constexpr uint32_t kWmKeyDown = 0x100;
constexpr uint32_t kWmKeyUp = 0x101;
constexpr uint32_t kWmChar = 0x102;
constexpr uint32_t kWmSysKeyDown = 0x104;
constexpr uint32_t kWmSysKeyUp = 0x105;
constexpr uint32_t kWmSysChar = 0x106;
constexpr uint32_t kWmSysCommand = 0x112;
constexpr uint32_t kWmTimer = 0x113;
constexpr uint32_t kWmMouseMove = 0x200;
constexpr uint32_t kWmLButtonDown = 0x201;
constexpr uint32_t kWmLButtonUp = 0x202;
constexpr uint32_t kWmLButtonDblClk = 0x203;
constexpr uint32_t kWmRButtonDown = 0x204;
constexpr uint32_t kWmRButtonUp = 0x205;
constexpr uint32_t kWmRButtonDblClk = 0x206;
constexpr uint32_t kWmMButtonDown = 0x207;
constexpr uint32_t kWmMButtonUp = 0x208;
constexpr uint32_t kWmMButtonDblClk = 0x209;
constexpr uint32_t kWmMouseWheel = 0x20A;
constexpr uint32_t kWmXButtonDown = 0x20B;
constexpr uint32_t kWmXButtonUp = 0x20C;

// The low word of a mouse message's wParam: what is held down.
constexpr uint32_t kMkLButton = 0x01;
constexpr uint32_t kMkRButton = 0x02;
constexpr uint32_t kMkShift = 0x04;
constexpr uint32_t kMkControl = 0x08;
constexpr uint32_t kMkMButton = 0x10;
constexpr uint32_t kMkXButton1 = 0x20;
constexpr uint32_t kMkXButton2 = 0x40;

// Its high word: which X button, or how far the wheel turned.
constexpr int kXButton1 = 1;
constexpr int kXButton2 = 2;
// The count for one step of the wheel; turning it the other way gives -120, which SignedHighWord
// recovers from 0xFF880000.
constexpr int kWheelNotch = 120;

// A key message's lParam.
constexpr uint32_t kKeyCountOne = 1;
constexpr int kKeyScanCodeShift = 16;
constexpr uint32_t kKeyExtended = 1U << 24;
constexpr uint32_t kKeySynthetic = 1U << 25;  // Unused by Windows; marks the keys that Vantral presses.
constexpr uint32_t kKeyAltHeld = 1U << 29;
constexpr uint32_t kKeyWasDown = 1U << 30;
// A release sets this bit and kKeyWasDown together.
constexpr uint32_t kKeyReleased = 1U << 31;

// The field order is that of Windows' own MSG in a 32-bit program.
struct Msg {
    HWND hwnd = nullptr;
    uint32_t message = 0;
    uint32_t wParam = 0;
    uint32_t lParam = 0;
    uint32_t time = 0;
    Point pointer{};
};
// Five fields of 4 bytes and a point of 8 make 28, which holds only while a window handle takes 4
// bytes.
static_assert(sizeof(Msg) == 28);

using WindowProc = uint32_t(GAME_API*)(HWND hwnd, uint32_t message, uint32_t wParam, uint32_t lParam);

// Cutting the low half to 16 bits keeps a negative value out of the high half: -1 and 2 give
// 0x0002FFFF. Bits of the high half beyond 16 are shifted out.
constexpr uint32_t PackWords(int32_t low, int32_t high) {
    return static_cast<uint16_t>(low) | static_cast<uint32_t>(high) << 16;
}

constexpr int32_t SignedHighWord(uint32_t parameter) { return static_cast<int16_t>(parameter >> 16); }

constexpr uint32_t PackPoint(Point point) { return PackWords(point.x, point.y); }
// Both halves are read as signed, so a point left of or above the origin survives: (-5, 10) packs
// to 0x000AFFFB and comes back unchanged. Coordinates outside -32768 to 32767 do not.
constexpr Point UnpackPoint(uint32_t lParam) {
    return {static_cast<int16_t>(lParam), SignedHighWord(lParam)};
}

}  // namespace vantral
