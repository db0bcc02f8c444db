/*
 * Puts the Windows signatures of the GDI calls in front of the Platform functions and registers
 * them under the names and libraries by which the game asks for them. The wrappers deal with what
 * belongs to the Windows interface, such as null pointers, usage flags and negative lengths, and
 * then pass plain values on. Bitmaps, fonts and contexts are kept behind the Platform functions;
 * the tables here are constant. Questions about the screen and its palette are answered from those
 * tables, without regard to the context.
 */
#include "core/win32/gdi/gdi32_apis.h"

#include <span>

#include "core/game/api_table.h"
#include "core/platform/log.h"
#include "core/win32/gdi/gdi.h"

namespace vantral {
namespace {

// The value of usage that says a bitmap's colour table holds real colours, not indices into a
// palette.
constexpr uint32_t kDibRgbColors = 0;

// One answer of GetDeviceCaps: the index that is asked for, and the value returned.
struct DeviceCap {
    int index;
    int value;
};

// Every context claims to be the same true-colour screen.
constexpr DeviceCap deviceCaps[] = {
    {8, 1920},     // HORZRES
    {10, 1080},    // VERTRES
    {12, 32},      // BITSPIXEL
    {14, 1},       // PLANES
    {24, -1},      // NUMCOLORS
    {38, 0x2A81},  // RASTERCAPS: plain and stretched copies of bitmaps and DIBs
    {88, 96},      // LOGPIXELSX
    {90, 96},      // LOGPIXELSY
};

// The colours that Windows reserves at the two ends of the system palette.
constexpr uint32_t kPaletteSize = 256;
constexpr PaletteEntry firstStaticColours[] = {
    {0, 0, 0},     {128, 0, 0},   {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
    {128, 0, 128}, {0, 128, 128}, {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
};
constexpr PaletteEntry lastStaticColours[] = {
    {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},   {0, 255, 0},
    {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255}, {255, 255, 255},
};

// The last ten colours start at 256 - 10 = 246, so 246 gives {255, 251, 240} and 255 gives white.
// Indices from 10 to 245, and those past the palette, give an entry of zeros.
PaletteEntry SystemPaletteEntry(uint32_t index) {
    constexpr uint32_t kLastStart = kPaletteSize - std::size(lastStaticColours);
    if (index < std::size(firstStaticColours)) {
        return firstStaticColours[index];
    }
    return index >= kLastStart && index < kPaletteSize ? lastStaticColours[index - kLastStart]
                                                       : PaletteEntry{};
}

HDC GAME_API GetDC(HWND /*hwnd*/) { return PlatformGetDC(); }
// GetDC hands out one lasting context, so there is nothing to release and the call reports
// success.
int GAME_API ReleaseDC(HWND /*hwnd*/, HDC /*dc*/) { return 1; }
// The context passed in makes no difference: each new one starts with the stock bitmap and font.
HDC GAME_API CreateCompatibleDC(HDC /*dc*/) { return PlatformCreateCompatibleDC(); }
BOOL GAME_API DeleteDC(HDC dc) { return PlatformDeleteDC(dc); }
HGDIOBJ GAME_API SelectObject(HDC dc, HGDIOBJ object) { return PlatformSelectObject(dc, object); }
BOOL GAME_API DeleteObject(HGDIOBJ object) { return PlatformDeleteObject(object); }
uint32_t GAME_API SetBkColor(HDC dc, uint32_t colour) { return PlatformSetBkColor(dc, colour); }
uint32_t GAME_API SetTextColor(HDC dc, uint32_t colour) { return PlatformSetTextColor(dc, colour); }

HGDIOBJ GAME_API CreateCompatibleBitmap(HDC dc, int width, int height) {
    return PlatformCreateCompatibleBitmap(dc, {width, height});
}

HGDIOBJ GAME_API CreateDIBSection(HDC /*dc*/, const BitmapInfoHeader* header, uint32_t usage, void** bits,
                                  HANDLE section, uint32_t /*offset*/) {
    DibSection created;
    // Only bitmaps in memory of their own are supported, so a file mapping or palette indices are
    // refused and logged. A null header is refused on the same path.
    if (usage == kDibRgbColors && section == nullptr && header != nullptr) {
        created = PlatformCreateDIBSection(*header);
    } else {
        LogPrintf("text: a DIB section Vantral does not draw (section %p, usage %u)", section, usage);
    }
    // After a refusal the span is empty and its data pointer null, so the caller is handed null
    // for both the bits and the bitmap.
    StoreIfAsked(bits, created.bits.data());
    return created.bitmap;
}

int GAME_API GetDIBits(HDC /*dc*/, HGDIOBJ bitmap, uint32_t firstLine, uint32_t lineCount, void* bits,
                       BitmapInfoHeader* header, uint32_t usage) {
    // The header is needed even when no bits are asked for, because it receives the description.
    // Zero lines tells the caller that the call failed.
    if (header == nullptr || usage != kDibRgbColors) {
        return 0;
    }
    return PlatformGetDIBits(bitmap, firstLine, lineCount, bits, *header);
}

HGDIOBJ GAME_API CreateFontIndirectA(const LogFont* logFont) {
    return logFont != nullptr ? PlatformCreateFontIndirect(*logFont) : nullptr;
}

int GAME_API DrawTextA(HDC dc, const char* text, int length, Rect* rect, uint32_t format) {
    if (text == nullptr || rect == nullptr) {
        return 0;
    }
    // A negative length, usually -1, means that the text ends at its terminator. Otherwise exactly
    // that many characters are taken, and no terminator is needed.
    return PlatformDrawText(dc, length < 0 ? std::string_view(text) : std::string_view(text, length), *rect,
                            format);
}

int GAME_API GetDeviceCaps(HDC /*dc*/, int index) {
    for (const DeviceCap& cap : deviceCaps) {
        if (cap.index == index) {
            return cap.value;
        }
    }
    // An index that the table does not list is answered with 0, so a capability the game comes to
    // need must be added there.
    return 0;
}

uint32_t GAME_API GetSystemPaletteEntries(HDC /*dc*/, uint32_t first, uint32_t count, PaletteEntry* entries) {
    // Without a buffer the call only asks for the size of the palette.
    if (entries == nullptr) {
        return kPaletteSize;
    }
    // The buffer must hold count entries, as each one is written. With first = 250 and count = 10,
    // six come from the end of the palette and the last four are zeros.
    for (PaletteEntry& entry : std::span(entries, count)) {
        entry = SystemPaletteEntry(first++);
    }
    return count;
}

}  // namespace

// A new wrapper has to be entered here as well, under the library that exports it on Windows;
// DrawTextA and the two calls for window contexts belong to USER32.
void RegisterGdi32Apis() {
    RegisterApis("USER32.dll", {{"GetDC", GetDC}, {"ReleaseDC", ReleaseDC}, {"DrawTextA", DrawTextA}});
    RegisterApis("GDI32.dll", {
                                  {"CreateCompatibleDC", CreateCompatibleDC},
                                  {"DeleteDC", DeleteDC},
                                  {"CreateCompatibleBitmap", CreateCompatibleBitmap},
                                  {"CreateDIBSection", CreateDIBSection},
                                  {"GetDIBits", GetDIBits},
                                  {"CreateFontIndirectA", CreateFontIndirectA},
                                  {"SelectObject", SelectObject},
                                  {"DeleteObject", DeleteObject},
                                  {"SetBkColor", SetBkColor},
                                  {"SetTextColor", SetTextColor},
                                  {"GetDeviceCaps", GetDeviceCaps},
                                  {"GetSystemPaletteEntries", GetSystemPaletteEntries},
                              });
}

}  // namespace vantral
