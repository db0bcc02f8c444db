/*
 * Turns the game's picture files into the images, fonts and raw screen pixels that the menus work
 * with. Files are looked up, read and checked, then converted to RGBA for drawing, while the two
 * backgrounds are also wanted in their 16-bit form. A file that cannot be used leaves its part
 * empty instead of stopping the rest, and Ready() then tells whether enough came through.
 * LoadMenuArtwork does this once and shares the result.
 */
#include "core/ui/menu/artwork.h"

#include <algorithm>
#include <string>

#include "core/game/current_game.h"
#include "core/graphics/pictures/rsb.h"
#include "core/platform/file.h"
#include "core/platform/log.h"
#include "core/platform/process.h"

namespace vantral {
namespace {

constexpr int kMaxPictureWidth = 4096;
constexpr Colour kMagenta = MakeColour(255, 0, 255);

// The mission pack brings no fonts of its own, so what it lacks comes from the main game.
std::string MenuGamePath(const char* name, bool missionPack) {
    const std::string inMissionPack = GameFolder() + "mpack\\" + name;
    return missionPack && PlatformIsFile(inMissionPack) ? inMissionPack : GameFolder() + "data\\" + name;
}

// Empty for a file that is missing, damaged or in another pixel format.
RsbPicture ReadPicture(const std::string& path) {
    std::optional<RsbPicture> picture = ReadRsbFile(path);
    const bool usable = picture && picture->Is565() && picture->size.width <= kMaxPictureWidth;
    return usable ? std::move(*picture) : RsbPicture{};
}

RsbImage ImageOf(const RsbPicture& picture) {
    return {picture.size.width, picture.size.height, picture.ToRgba()};
}

RsbImage WithColourKey(RsbImage image) {
    // Both keys must match exactly, alpha included, so a near-black such as (8, 0, 0) stays
    // visible.
    std::ranges::replace(image.pixels, kMagenta, kTransparent);
    std::ranges::replace(image.pixels, kBlack, kTransparent);
    return image;
}

std::vector<uint16_t> ScreenPixelsOf(RsbPicture picture) {
    // A background of another size is dropped, which keeps the promise that these buffers, when
    // filled, are 640 x 480.
    return picture.size == Size{kMenuWidth, kMenuHeight} ? std::move(picture.pixels)
                                                         : std::vector<uint16_t>{};
}

}  // namespace

MenuArtwork ReadMenuArtwork(bool missionPack) {
    const auto picture = [=](const char* name) { return ReadPicture(MenuGamePath(name, missionPack)); };
    const auto image = [&](const char* name) { return ImageOf(picture(name)); };
    // Held as a picture and not yet as an image because both forms are needed below: RGBA to draw,
    // and the raw pixels for the screen copy.
    const RsbPicture options = picture(missionPack ? "bitmap\\EW_opt_bg.RSB" : "bitmap\\opt_bg.RSB");
    const RsbPicture title = picture(missionPack ? "bitmap\\mpmm_bg.RSB" : "bitmap\\mm_bg.RSB");
    MenuArtwork artwork{
        .optionsPicture = ImageOf(options),
        .cursorPicture = WithColourKey(image("shell\\cursor\\arrow.RSB")),
        .remapHighlightPicture = image("bitmap\\remap_highlight.RSB"),
        .ocrb16Font = RsbFont(image("font\\ocrb16.RSB")),
        .impact24Font = RsbFont(image("font\\impact24.RSB")),
        .impact14Font = RsbFont(image("font\\impact14.RSB")),
        .defaultFont = RsbFont(image("font\\default.RSB")),
        .optionsScreenPixels = ScreenPixelsOf(options),
        .titleScreenPixels = ScreenPixelsOf(title),
        .missionPack = missionPack,
    };
    if (!artwork.Ready()) {
        LogPrintf("menu: could not load the Options screen artwork; Vantral's settings stay in Vantral.ini");
    }
    return artwork;
}

const MenuArtwork& LoadMenuArtwork() {
    // The mode is read when the first call builds this, so missionPackMode must be settled by
    // then; a later change has no effect.
    static const MenuArtwork artwork = ReadMenuArtwork(missionPackMode);
    return artwork;
}

}  // namespace vantral
