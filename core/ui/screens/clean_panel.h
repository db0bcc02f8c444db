// The background of the ADVANCED panel: the game's Options picture with its painted-in texts taken out.
#pragma once

#include "core/ui/menu/artwork.h"

namespace vantral {

// The artwork must be ready. The title picture, which shows the same backdrop without the texts, fills the
// gaps where it can; the rest is filled from the surroundings.
RsbImage MakeCleanPanelPicture(const MenuArtwork& artwork);

// An opaque copy at another size, with bilinear filtering.
RsbImage ScalePicture(const RsbImage& picture, int width, int height);

}  // namespace vantral
