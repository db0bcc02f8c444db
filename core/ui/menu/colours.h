// The menus' shared palette, which matches the game's own screens.
#pragma once

#include <cstdint>

namespace vantral {

// 0xAABBGGRR: the bytes R, G, B, A in memory, as the renderer takes them.
using Colour = uint32_t;

constexpr Colour MakeColour(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha = 255) {
    return red | green << 8 | blue << 16 | alpha << 24;
}

constexpr int Red(Colour colour) { return static_cast<int>(colour & 0xFF); }
constexpr int Green(Colour colour) { return static_cast<int>(colour >> 8 & 0xFF); }
constexpr int Blue(Colour colour) { return static_cast<int>(colour >> 16 & 0xFF); }
constexpr int Alpha(Colour colour) { return static_cast<int>(colour >> 24); }

constexpr Colour kTransparent = 0;
constexpr Colour kBlack = 0xFF000000;
constexpr Colour kWhite = 0xFFFFFFFF;
constexpr Colour kHighlightColour = 0xFFFFFF39;
constexpr Colour kBrightColour = 0xFFF8FC38;
constexpr Colour kFrameColour = 0xFFD4D42F;
constexpr Colour kRowTextColour = 0xFFDBDB31;
constexpr Colour kEntryTextColour = 0xFFDEDF00;
constexpr Colour kGreyedColour = 0xFF6C6E00;
constexpr Colour kDimColour = 0xFF767800;
constexpr Colour kButtonFaceColour = 0xFFAD8A00;
constexpr Colour kBrightEdgeColour = 0xFFB0B400;

}  // namespace vantral
