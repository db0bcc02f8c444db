// Artwork for tests that need some, without any files.
#pragma once

#include "core/ui/menu/artwork.h"

namespace vantral {

constexpr int kFontCells = 137;

inline RsbImage PlainImage(int width, int height, Colour colour) {
    return {width, height, std::vector<Colour>(static_cast<size_t>(width) * height, colour)};
}

// Every letter is a box that touches all four sides of its cell.
inline RsbFont BoxFont(int width, int cellHeight) {
    RsbImage picture = PlainImage(width, cellHeight * kFontCells, kHighlightColour);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 1; x < width - 1 && y % cellHeight != 0 && y % cellHeight != cellHeight - 1; ++x) {
            picture.At(x, y) = kBlack;
        }
    }
    return RsbFont(picture);
}

inline MenuArtwork SampleArtwork() {
    return {
        .optionsPicture = PlainImage(kMenuWidth, kMenuHeight, MakeColour(30, 30, 30)),
        .cursorPicture = PlainImage(12, 16, kWhite),
        .ocrb16Font = BoxFont(7, 9),
        .impact24Font = BoxFont(15, 21),
        .defaultFont = BoxFont(5, 7),
    };
}

}  // namespace vantral
