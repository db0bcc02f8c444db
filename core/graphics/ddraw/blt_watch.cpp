/*
 * Works out from each Blt what the game is drawing, and notes it in the destination's layers and
 * progress and in a few variables shared by the functions here. LiftPointer sees a Blt first, and
 * one that it takes goes no further. WatchBlt sees the others before any pixel changes, and
 * WatchForDimming follows once a copy has been clipped. The steps build on one another: a
 * save-under noted by WatchBlt is what lets a later LiftPointer recognise the pointer. Blt and
 * BltFast call in with the graphics lock held, which guards the shared variables on that path.
 */
#include "core/graphics/ddraw/blt_watch.h"

#include "common/text.h"
#include "core/game/hooks/messages.h"
#include "core/graphics/census.h"
#include "core/graphics/context/gpu_context.h"
#include "core/graphics/ddraw/view_record.h"
#include "core/graphics/listeners.h"
#include "core/platform/log.h"
#include "core/win32/gamewindow/game_cursor.h"

namespace vantral {
namespace {

// The game saves what lies under its pointer, from a little to its left, just before it draws the pointer.
constexpr Size kPointerSize = {32, 32};
constexpr Size kSaveUnderSize = {68, 64};
constexpr int kSaveUnderIndent = 3;

// The shape of the lines of text that the HUD puts across the 3D view's bottom edge.
constexpr int kHudTextMaxRise = 64;
constexpr int kHudTextMaxHeight = 48;
constexpr int kHudTextMinWidth = 200;

// The game dims its screen by tiling it with a keyed checkerboard.
constexpr int kDimTileSide = 64;
constexpr int kTilesOfADimmedScreen = 60;

// The last piece of screen that the game saved. LiftPointer clears it, so each pointer needs a new
// save before it is recognised.
struct SaveUnder {
    const Surface* screen = nullptr;  // only ever compared
    Rect area;
};

SaveUnder saveUnder;
// Grows with every message Blt until TakeMessageRect empties it into lastMessageRect.
Rect messageRect;
Rect lastMessageRect;
DimPattern dimPattern;

Size SourceSize(const BltRequest& request) {
    return request.source != nullptr ? request.source->Extent() : Size{};
}

// Handles both halves of the game's pointer routine. A copy from a render target into a surface of
// the save-under's size is remembered as a save. A copy of such a surface back to the place it was
// saved from means that the game is erasing its pointer, so the lifted one goes too.
void WatchSaveUnder(const BltRequest& request) {
    if (!request.to) {
        return;
    }
    if (!request.ToTarget() && request.destination.Extent() == kSaveUnderSize && request.FromTarget() &&
        request.from) {
        saveUnder = {request.source, *request.from};
    }
    std::optional<LiftedPointer>& pointer = request.destination.image.layers.pointer;
    // A save put back at x 97 belongs to a pointer at x 100. The comparison uses the position the
    // game gave, not the one shown, which may be shifted.
    const Point restoredFor = {request.to->left + kSaveUnderIndent, request.to->top};
    if (pointer && request.FromMemory() && SourceSize(request) == kSaveUnderSize &&
        pointer->gamePosition == restoredFor) {
        pointer.reset();
    }
}

// Gives the position of the pointer's whole picture, or nothing if any sign is missing: the screen
// last saved from, a keyed picture of the pointer's size from memory, an unstretched copy, and a
// place that fits the save.
std::optional<Point> PointerPosition(const BltRequest& request) {
    if (&request.destination != saveUnder.screen || !request.FromMemory() ||
        SourceSize(request) != kPointerSize || !request.Has(kDdBltKeySrc) || !request.source->image.srcKey ||
        !request.to) {
        return std::nullopt;
    }
    // At the screen's edge the game draws only a part of the pointer.
    const Rect from = request.SourceRect();
    // A part that starts 4 columns into the picture and lands at x 10 puts the picture's own
    // corner at x 6.
    const Point position = {request.to->left - from.left, request.to->top - from.top};
    // For a save of columns 97 to 165 from row 50, a pointer at 100,50 fits, while one at 165,50
    // or 100,51 does not.
    const bool overSaveUnder = position.y == saveUnder.area.top && position.x >= saveUnder.area.left &&
                               position.x < saveUnder.area.right;
    return overSaveUnder && SizeOf(*request.to) == SizeOf(from) ? std::optional(position) : std::nullopt;
}

void LogPointer(Point position) {
    static Point lastPosition;
    static LogLimit lines(200);
    LogOnce("gamepointer", "mouse pointer drawn by Vantral (on top, anywhere on the screen)");
    // A line is used up only when the pointer has moved since the last one logged.
    if (DetailedLog() && std::exchange(lastPosition, position) != position && lines.Take()) {
        LogPrintf("pointer: at %d,%d", position.x, position.y);
    }
}

void WatchHudBand(const BltRequest& request) {
    SurfaceImage& image = request.destination.image;
    const Rect area = request.DestinationRect();
    const int edge = gpuContext.ViewHeightUnits();
    // With the edge at row 400, text on rows 380 to 410 crosses it. Text that ends at row 400 does
    // not.
    const bool crossesEdge = area.top < edge && edge < area.bottom && area.top >= edge - kHudTextMaxRise;
    // A strip across the full width is not taken for text.
    const bool likeText = area.Height() <= kHudTextMaxHeight && area.Width() >= kHudTextMinWidth &&
                          (area.left > 0 || area.right < image.pixels.size.width);
    if (image.progress.viewPrepared && crossesEdge && likeText) {
        HudBand& band = image.layers.hudBand;
        // A top of 0 means that there is no band yet, so the first text sets it instead of losing
        // to the 0. Rows 380 to 410 followed by 370 to 405 make a band of 370 to 410.
        band.top = band.top > 0 ? std::min(band.top, area.top) : area.top;
        band.bottom = std::max(band.bottom, area.bottom);
    }
}

void TellFilmsAndMenus(const BltRequest& request) {
    const PixelBuffer& pixels = request.source->image.pixels;
    filmListener->NoteGameCopy(pixels.bytes, request.DestinationRect());
    // Menu screens are looked for only in 16-bit pictures of the game's full size that go to a
    // render target. The film listener hears of every copy from memory.
    if (request.ToTarget() && pixels.size == kGameSize && pixels.format.bitCount == 16) {
        menuListener->RecogniseMenuScreen(pixels.bytes, pixels.pitch, request.source->menuState,
                                          request.CoversDestination());
    }
}

void LogHoleCopy(const BltRequest& request) {
    const auto [width, height] = request.destination.Extent();
    const bool toTarget = request.ToTarget();
    if (DetailedLog()) {
        LogPrintf("holecopy: %dx%d rt=%d caps=%x <- src caps=%x", width, height, toTarget,
                  request.destination.Caps(), request.source->Caps());
    }
    // Size and kind of destination are part of the key, so each combination is logged once.
    LogOnce(FormatToString("holecopy-%dx%d-%d", width, height, toTarget),
            "copy from widescreen buffer into %dx%d surface (rt=%d) src=%s", width, height, toTarget,
            request.from ? "rect" : "full");
}

// The view spans the picture's full width and a share of its height. A top of 0.125 and a height
// of 0.75 would make rows 60 to 420 of a picture 480 high.
bool RectCoversView(Size picture, const Rect& rect) {
    const auto row = [&](float fraction) {
        return static_cast<int>(static_cast<float>(picture.height) * fraction);
    };
    return Covers(rect, {0, row(viewTopFraction), picture.width, row(viewTopFraction + viewHeightFraction)});
}

// The live view moves on, so a copy of the picture needs a copy of the view.
void Capture3DView(Surface& destination, const Surface& source) {
    std::weak_ptr<const GpuTexture>& view = destination.image.layers.viewTexture;
    // If the source already holds a captured view, the destination refers to the same texture. The
    // reference is weak and does not keep that texture alive.
    view = source.image.layers.viewTexture;
    if (!view.expired()) {
        return;
    }
    // The surface owns its capture and reuses the texture for later ones. If capturing fails, the
    // view stays empty.
    if (!destination.capturedView) {
        destination.capturedView = std::make_shared<GpuTexture>();
    }
    if (gpuContext.CaptureView(*destination.capturedView)) {
        view = destination.capturedView;
    }
}

// For a Blt that replaces all that it lands on.
void TrackHoleAndDimming(const BltRequest& request) {
    SurfaceImage& image = request.destination.image;
    PictureLayers& layers = image.layers;
    const bool fill = request.Has(kDdBltColourFill);
    const bool coversView = RectCoversView(image.pixels.size, request.DestinationRect());
    // A fill or a picture from memory hides the view only if it covers all of it; a smaller one
    // leaves the hole open. Only a fill is noted in holeFilled.
    if (layers.hasHole && coversView && (fill || request.FromMemory())) {
        layers.hasHole = false;
        image.progress.holeFilled |= fill;
    }
    if (request.CoversDestination() && (fill || request.source != nullptr)) {
        layers.dimmed = false;
    }
    // From here on the source is another render target, whose hole and dimming travel with its
    // picture.
    if (fill || !request.FromTarget() || request.source == &request.destination) {
        return;
    }

    // An upload that is still due would close the hole again.
    image.SyncGpu();
    const PictureLayers& copied = request.source->image.layers;
    // The hole is copied in both states, so a source without one also closes the destination's.
    if (coversView) {
        layers.hasHole = copied.hasHole;
        if (copied.hasHole) {
            Capture3DView(request.destination, *request.source);
        }
    }
    if (request.CoversDestination()) {
        layers.dimmed = copied.dimmed;
    }
}

// Only Blts that touch a render target are logged; those between two surfaces in memory pass
// silently.
void TakeCensus(const BltRequest& request) {
    const Surface* source = request.source;
    const Size size = request.destination.Extent();
    if (request.ToTarget()) {
        const Rect to = request.DestinationRect();
        CensusLog("blt to %s %dx%d dst=%d,%d-%d,%d src=%dx%d srcRT=%d srcHole=%d srcCaps=%x flags=%x",
                  request.destination.CensusName(), size.width, size.height, to.left, to.top, to.right,
                  to.bottom, SourceSize(request).width, SourceSize(request).height, request.FromTarget(),
                  source != nullptr && source->image.layers.hasHole, source != nullptr ? source->Caps() : 0,
                  request.flags);
    } else if (request.FromTarget()) {
        const Rect from = request.SourceRect();
        CensusLog("blt from %s to offscreen %dx%d src rect=%d,%d-%d,%d", source->CensusName(), size.width,
                  size.height, from.left, from.top, from.right, from.bottom);
    }
}

// Checks that a tile is a strict checkerboard of opaque and clear pixels, and gives an empty
// pattern at the first pixel that breaks it. The phase is 0 if the first pixel is opaque, else 1.
// Pixel 65 is at row 1, column 1, an even sum, so it must be opaque in phase 0 and clear in phase
// 1.
DimPattern PatternOf(std::span<const uint32_t> tile) {
    const int phase = AlphaOf(tile[0]) != 0 ? 0 : 1;
    for (int index = 0; index < std::ssize(tile); ++index) {
        const bool covered = (index / kDimTileSide + index % kDimTileSide) % 2 == phase;
        if ((AlphaOf(tile[index]) != 0) != covered) {
            return {};
        }
    }
    // In both phases the pixel at this index is the first opaque one, so its colour is that of the
    // whole pattern.
    return {phase, WithAlpha(tile[phase], 0)};
}

}  // namespace

bool LiftPointer(const BltRequest& request) {
    const std::optional<Point> position = PointerPosition(request);
    if (!position) {
        return false;
    }
    // PointerPosition has made sure that there is a source with a key, so both can be used below
    // without a test.
    saveUnder = {};
    const SurfaceImage& picture = request.source->image;
    gpuContext.SetPointerPicture(ToRgba(picture.pixels, picture.Colours(), picture.srcKey->Normalised()),
                                 kPointerSize);

    // The game is told of a pointer beside its picture as one at the edge.
    const PointF offset = MouseLookOffset(*position + Point{1, 1}).value_or(PointF{});
    const Point shown = *position + Rounded(offset);
    // Both places are kept: the first is where the pointer is shown, the second is what
    // WatchSaveUnder compares when the game erases it.
    request.destination.image.layers.pointer = {RectAt(shown, kPointerSize), *position};
    LogPointer(shown);
    return true;
}

void WatchBlt(const BltRequest& request) {
    WatchSaveUnder(request);
    if (request.ToTarget()) {
        // Text drawn as a message is gathered here and is not considered for the HUD band.
        if (messageDrawActive && request.to) {
            messageRect = Union(messageRect, *request.to);
        } else {
            WatchHudBand(request);
        }
    }
    if (request.FromMemory()) {
        TellFilmsAndMenus(request);
    }
    if (request.source != nullptr && request.source->image.layers.hasHole) {
        LogHoleCopy(request);
    }
    // A keyed copy lets the old picture show through, so it can neither close the hole nor end the
    // dimming.
    if (request.ToTarget() && !request.Has(kDdBltKeySrc | kDdBltKeySrcOverride)) {
        TrackHoleAndDimming(request);
    }
    TakeCensus(request);
}

void WatchForDimming(const BltRequest& request, const PixelCopy& copy) {
    SurfaceImage& image = request.destination.image;
    const bool isTile = request.ToTarget() && request.FromMemory() && copy.key &&
                        SourceSize(request) == Size{kDimTileSide, kDimTileSide} &&
                        copy.to.left % kDimTileSide == 0 && copy.to.top % kDimTileSide == 0;
    // The count rises only for tiles, and only the tile that brings it to exactly 60 gets past
    // this test. Later ones make it 61 and more, so the pattern is not worked out again for each.
    if (!isTile || ++image.progress.dimTiles != kTilesOfADimmedScreen || image.layers.dimmed) {
        return;
    }
    const SurfaceImage& tile = request.source->image;
    image.layers.dimmed = true;
    dimPattern = PatternOf(ToRgba(tile.pixels, tile.Colours(), copy.key));
    LogOnce("dimscreen", "dim-screen pattern detected: dimming the widescreen sides as well");
}

Rect TakeMessageRect(bool keepLast) {
    // Taking the area also empties it, so the next call reports only newer messages. If nothing
    // was drawn, `keepLast` returns the former area, and without it the former area is forgotten.
    const Rect drawn = std::exchange(messageRect, {});
    if (!drawn.Empty() || !keepLast) {
        lastMessageRect = drawn;
    }
    return lastMessageRect;
}

Rect LastMessageRect() { return lastMessageRect; }

// The pattern outlasts the dimming: clearing a surface's dimmed flag does not reset it.
DimPattern LastDimPattern() { return dimPattern; }

}  // namespace vantral
