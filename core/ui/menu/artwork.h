// The game's own pictures and fonts, which the menus draw with and recognise its screens by.
#pragma once

#include <cstdint>
#include <vector>

#include "core/ui/menu/rsb_font.h"
#include "core/ui/menu/rsb_image.h"

namespace vantral {

// Whatever is missing or damaged stays empty.
struct MenuArtwork {
    RsbImage optionsPicture;
    RsbImage cursorPicture;
    RsbImage remapHighlightPicture;
    RsbFont ocrb16Font;
    RsbFont impact24Font;
    RsbFont impact14Font;
    RsbFont defaultFont;
    // The two backgrounds as the game copies them: 640 x 480 pixels of 16 bits.
    std::vector<uint16_t> optionsScreenPixels;
    std::vector<uint16_t> titleScreenPixels;
    bool missionPack = false;

    // Without this much the game's screens are left as they are.
    bool Ready() const {
        return optionsPicture.width == kMenuWidth && optionsPicture.height == kMenuHeight &&
               ocrb16Font.Loaded();
    }
    const RsbFont& LabelFont() const { return impact14Font.Loaded() ? impact14Font : ocrb16Font; }
};

// Reads the files of Rainbow Six or of the mission pack from the game folder.
MenuArtwork ReadMenuArtwork(bool missionPack);

// The running game's artwork, read on first use and never again.
const MenuArtwork& LoadMenuArtwork();

}  // namespace vantral
