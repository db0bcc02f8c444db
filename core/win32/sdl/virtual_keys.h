// Windows' virtual-key codes. Those of the letters and digits are their capital ASCII characters.
#pragma once

namespace vantral {

// Windows fixes these numbers, so they must not be changed. The mouse buttons share the range with
// the keys, and 0x03 is missing because Windows gives it to Cancel.
constexpr int kVkLButton = 0x01;
constexpr int kVkRButton = 0x02;
constexpr int kVkMButton = 0x04;
constexpr int kVkXButton1 = 0x05;
constexpr int kVkXButton2 = 0x06;
constexpr int kVkBack = 0x08;
constexpr int kVkTab = 0x09;
constexpr int kVkClear = 0x0C;
constexpr int kVkReturn = 0x0D;
// This and the next two mean the key on either side; the codes from 0xA0 on tell left from right.
constexpr int kVkShift = 0x10;
constexpr int kVkControl = 0x11;
constexpr int kVkMenu = 0x12;  // Alt
constexpr int kVkPause = 0x13;
constexpr int kVkCapital = 0x14;
constexpr int kVkEscape = 0x1B;
constexpr int kVkSpace = 0x20;
constexpr int kVkPrior = 0x21;  // Page Up
constexpr int kVkNext = 0x22;   // Page Down
constexpr int kVkEnd = 0x23;
constexpr int kVkHome = 0x24;
constexpr int kVkLeft = 0x25;
constexpr int kVkUp = 0x26;
constexpr int kVkRight = 0x27;
constexpr int kVkDown = 0x28;
constexpr int kVkSnapshot = 0x2C;
constexpr int kVkInsert = 0x2D;
constexpr int kVkDelete = 0x2E;
constexpr int kVkLWin = 0x5B;
constexpr int kVkRWin = 0x5C;
constexpr int kVkApps = 0x5D;
// Digit n is 0x60 + n, so 9 is 0x69, just before kVkMultiply.
constexpr int kVkNumpad0 = 0x60;  // The other nine follow.
constexpr int kVkMultiply = 0x6A;
constexpr int kVkAdd = 0x6B;
constexpr int kVkSubtract = 0x6D;
constexpr int kVkDecimal = 0x6E;
constexpr int kVkDivide = 0x6F;
constexpr int kVkF1 = 0x70;  // F2 to F12 follow.
// F10 is 0x70 + 9. Windows reports it as a system key even without Alt.
constexpr int kVkF10 = 0x79;
constexpr int kVkF11 = 0x7A;
constexpr int kVkNumLock = 0x90;
constexpr int kVkScroll = 0x91;
// In these three pairs the right key is the left one plus 1.
constexpr int kVkLShift = 0xA0;
constexpr int kVkRShift = 0xA1;
constexpr int kVkLControl = 0xA2;
constexpr int kVkRControl = 0xA3;
constexpr int kVkLMenu = 0xA4;
constexpr int kVkRMenu = 0xA5;

// Named after what they type on a US keyboard.
constexpr int kVkSemicolon = 0xBA;
// Windows keeps 0xBB to 0xBE for plus, comma, minus and period on every layout; the other
// punctuation codes vary with it.
constexpr int kVkEquals = 0xBB;
constexpr int kVkComma = 0xBC;
constexpr int kVkMinus = 0xBD;
constexpr int kVkPeriod = 0xBE;
constexpr int kVkSlash = 0xBF;
constexpr int kVkGrave = 0xC0;
constexpr int kVkLeftBracket = 0xDB;
constexpr int kVkBackslash = 0xDC;
constexpr int kVkRightBracket = 0xDD;
constexpr int kVkApostrophe = 0xDE;
// The additional key of ISO keyboards, beside the left Shift.
constexpr int kVkNonUsBackslash = 0xE2;

}  // namespace vantral
