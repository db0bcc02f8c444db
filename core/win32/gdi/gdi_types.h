// The records and flags that the game shares with GDI.
#pragma once

#include <array>
#include <cstdint>

#include "core/win32/types.h"

namespace vantral {

using HGDIOBJ = struct GdiObjectHandle*;

constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitFields = 3;

struct BitmapInfoHeader {
    uint32_t size = sizeof(BitmapInfoHeader);
    int32_t width = 0;
    int32_t height = 0;  // Negative when the top row is stored first.
    uint16_t planes = 1;
    uint16_t bitCount = 0;
    uint32_t compression = kBiRgb;
    uint32_t sizeImage = 0;
    int32_t xPixelsPerMetre = 0;
    int32_t yPixelsPerMetre = 0;
    uint32_t coloursUsed = 0;
    uint32_t coloursImportant = 0;
};
static_assert(sizeof(BitmapInfoHeader) == 40);

// A header with room for all that can follow one: a palette of 0x00RRGGBB, or the red, green and blue
// masks. The game's own records are only as long as their format needs.
struct BitmapInfo {
    BitmapInfoHeader header{};
    std::array<uint32_t, 256> colours{};
};

struct PaletteEntry {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t flags = 0;

    bool operator==(const PaletteEntry&) const = default;
};
static_assert(sizeof(PaletteEntry) == 4);

struct LogFont {
    int32_t height = 0;  // Of the cell, or when negative of the characters.
    int32_t width = 0;
    int32_t escapement = 0;
    int32_t orientation = 0;
    int32_t weight = 0;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 0;
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    char faceName[32] = {};
};
static_assert(sizeof(LogFont) == 60);

// DrawText's format.
constexpr uint32_t kDtCenter = 0x1;
constexpr uint32_t kDtRight = 0x2;
constexpr uint32_t kDtVCenter = 0x4;
constexpr uint32_t kDtBottom = 0x8;
constexpr uint32_t kDtWordBreak = 0x10;
constexpr uint32_t kDtSingleLine = 0x20;
constexpr uint32_t kDtExpandTabs = 0x40;
constexpr uint32_t kDtNoClip = 0x100;
constexpr uint32_t kDtCalcRect = 0x400;
constexpr uint32_t kDtNoPrefix = 0x800;
constexpr uint32_t kDtHidePrefix = 0x100000;

}  // namespace vantral
