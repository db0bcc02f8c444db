// As much of GDI as the game's text needs: device contexts, bitmaps in memory and fonts. Drawing is
// complete when a call returns. Any thread may call; an unknown handle gives null, 0 or false.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/win32/gdi/gdi_types.h"

namespace vantral {

// The one context of every window and of the screen. Nothing drawn into it appears anywhere.
HDC PlatformGetDC();

HDC PlatformCreateCompatibleDC();
bool PlatformDeleteDC(HDC dc);

// These return the previous object or colour. Colours are 0x00BBGGRR.
HGDIOBJ PlatformSelectObject(HDC dc, HGDIOBJ object);
uint32_t PlatformSetTextColor(HDC dc, uint32_t colour);
uint32_t PlatformSetBkColor(HDC dc, uint32_t colour);

// A context that still has the object selected gets the stock one in its place.
bool PlatformDeleteObject(HGDIOBJ object);

HGDIOBJ PlatformCreateCompatibleBitmap(HDC dc, Size size);

struct DibSection {
    HGDIOBJ bitmap = nullptr;   // Null when the format or the size is refused.
    std::span<uint8_t> bits{};  // Rows padded to 4 bytes, valid until the bitmap is deleted.
};

// The header is followed by its palette or masks, as in a BitmapInfo.
DibSection PlatformCreateDIBSection(const BitmapInfoHeader& header);

// Converts scan lines into the header's format and returns their number. Without `bits` it describes
// the bitmap in the header and returns its height.
int PlatformGetDIBits(HGDIOBJ bitmap, uint32_t firstLine, uint32_t lineCount, void* bits,
                      BitmapInfoHeader& header);

HGDIOBJ PlatformCreateFontIndirect(const LogFont& logFont);

// Draws Windows-1252 text, always with its background, and returns its height.
int PlatformDrawText(HDC dc, std::string_view text, Rect& rect, uint32_t format);

}  // namespace vantral
