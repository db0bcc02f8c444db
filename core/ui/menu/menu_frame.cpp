/*
 * Decides for each present which addition lies over the game's menu, and offers input to the
 * additions. MenuFrame follows the current screen, switches the overlays on or off and uploads
 * textures only if their content changed; the input functions act on the state that the last frame
 * left behind. activeOptions, menuPointer and leftPressTaken are shared without a lock, so the
 * calls have to stay on one thread. The textures live in statics, so the pointers handed out stay
 * valid between frames.
 */
#include "core/ui/menu/menu_frame.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/graphics/context/gpu_context.h"
#include "core/platform/log.h"
#include "core/platform/settings.h"
#include "core/ui/menu/overlay_picture.h"
#include "core/ui/pad/gocode_menu.h"
#include "core/ui/screens/gocode_panel.h"
#include "core/ui/screens/recognition.h"
#include "core/ui/screens/remap_screen.h"
#include "core/win32/gamewindow/game_cursor.h"
#include "core/win32/sdl/messages.h"

namespace vantral {
namespace {

constexpr int kMaxOverlayLines = 200;
constexpr int kMaxFpsScale = 8;

// A texture that is drawn and uploaded anew only when its key changes.
template <typename Key>
class KeyedTexture {
public:
    template <typename Draw>
    const GpuTexture* Get(const Key& key, Draw draw) {
        // key_ starts empty and so differs from the first key. A single texture is kept, so
        // alternating between two keys would redraw each time.
        if (key != key_) {
            const RsbImage image = draw();
            gpuContext.SetPicture(texture_, {image.width, image.height}, image.pixels);
            key_ = key;
        }
        return &texture_;
    }

private:
    GpuTexture texture_;
    std::optional<Key> key_;
};

// Null unless the game's Options screen is up.
OptionsOverlay* activeOptions = nullptr;
std::optional<PointF> menuPointer;
bool leftPressTaken = false;

std::optional<GoCodePanel> GoCodePanelFor(const MenuArtwork& artwork) {
    // The pointer has a texture of its own, so moving it changes just its position in the result
    // and does not redraw the panel.
    static KeyedTexture<std::pair<std::optional<int>, float>> panelTexture;
    static KeyedTexture<const RsbImage*> pointerTexture;
    const std::optional<GoCodeMenuState> menu = GetGoCodeMenuState();
    const float scale = menu ? gpuContext.PanelScale() : 0;
    if (scale <= 0) {
        return std::nullopt;
    }
    GoCodePanel panel{
        .texture = panelTexture.Get({menu->selected, scale},
                                    [&] { return DrawGoCodePanel(artwork, menu->selected, scale); }),
        .size = kGoCodePanelSize,
        .pointerX = static_cast<float>(menu->pointer.x),
        .pointerY = static_cast<float>(menu->pointer.y),
    };
    if (menu->pointerShown && artwork.cursorPicture.Loaded()) {
        panel.pointer = pointerTexture.Get(&artwork.cursorPicture, [&] { return artwork.cursorPicture; });
    }
    return panel;
}

void FollowOptionsScreen(MenuScreen screen) {
    const bool shown = screen == MenuScreen::kOptions;
    // Acts on a change alone, as calling Close() on every frame would shut whatever had been
    // opened on the screen.
    if (shown == (activeOptions != nullptr)) {
        return;
    }
    // Built when the Options screen first appears, so the display modes are listed then and once
    // per run.
    static OptionsOverlay options(ListDisplayModes());
    options.Close();
    activeOptions = shown ? &options : nullptr;
    static LogLimit limit(kMaxOverlayLines);
    if (settings.logLevel > 1 && limit.Take()) {
        LogPrintf("menu: overlay %s (screen %d)", shown ? "shown" : "hidden", static_cast<int>(screen));
    }
}

std::optional<OverlayContent> CurrentContent(uint32_t now) {
    const MenuScreen screen = CurrentMenuScreen();
    const Size size = gpuContext.GameAreaSize();
    const PointF pointer = menuPointer.value_or(GetVirtualCursor());
    const bool pointerDrawn = gpuContext.LastPlacement().pointerDrawn;
    // Has to come before the test below, which relies on the activeOptions it sets.
    FollowOptionsScreen(screen);
    if (activeOptions != nullptr) {
        ForgetRemapScreen();
        return OverlayContent{activeOptions->View(now), size, pointer, pointerDrawn};
    }
    FollowRemapScreen(now);
    if (const RemapOverlay* remap = CurrentRemapOverlay()) {
        return OverlayContent{remap->View(), size, pointer, pointerDrawn};
    }
    if (screen == MenuScreen::kTitle) {
        // No pointer is passed, so moving the mouse over the title screen does not cause a redraw.
        return OverlayContent{TitleView{}, size};
    }
    return std::nullopt;
}

const GpuTexture* OverlayFor(const MenuArtwork& artwork, uint32_t now) {
    static OverlayPicture picture;
    static GpuTexture texture;
    std::optional<OverlayContent> content = CurrentContent(now);
    if (!content) {
        return nullptr;
    }
    // When the content goes away, picture and texture keep their last state. If the same content
    // returns, Show() gives false and the old texture is still right.
    if (picture.Show(artwork, std::move(*content))) {
        const MenuCanvas& canvas = picture.Canvas();
        gpuContext.SetPicture(texture, {canvas.width, canvas.height}, canvas.pixels);
    }
    return &texture;
}

bool OfferToOverlay(uint32_t message, uint32_t wParam, PointF pointer, uint32_t now) {
    // While there is a remap overlay its answer is final: the Options overlay is not asked after
    // it.
    if (RemapOverlay* remap = CurrentRemapOverlay()) {
        return remap->Message(message, wParam, pointer);
    }
    return activeOptions != nullptr && activeOptions->Message(message, wParam, pointer, now);
}

}  // namespace

MenuPictures MenuFrame(uint32_t now) {
    const MenuArtwork& artwork = LoadMenuArtwork();
    // No screen is followed without artwork, so activeOptions stays null and the Options screen's
    // input goes to the game.
    if (!artwork.Ready()) {
        return {};
    }
    return {OverlayFor(artwork, now), GoCodePanelFor(artwork)};
}

const GpuTexture* FpsTexture(int fps, int scale) {
    static KeyedTexture<std::pair<int, int>> texture;
    const RsbFont& font = LoadMenuArtwork().ocrb16Font;
    // Clamped before it becomes part of the key, so requests for scale 8 and 9 share one texture.
    scale = std::clamp(scale, 1, kMaxFpsScale);
    return font.Loaded() ? texture.Get({fps, scale}, [&] { return DrawFpsDigits(font, fps, scale); })
                         : nullptr;
}

bool MenuMouseMessage(uint32_t message, uint32_t wParam, PointF pointer, uint32_t now) {
    // Keys and the wheel come with the game's cursor, which is only as fresh as the game's last look at it.
    if (message >= kWmMouseMove && message != kWmMouseWheel) {
        menuPointer = pointer;
    }
    const bool taken = OfferToOverlay(message, wParam, menuPointer.value_or(pointer), now);
    // A press may close what it was made on. Its release must still not reach what lay underneath.
    if (message == kWmLButtonDown) {
        leftPressTaken = taken;
    }
    // A release uses up the flag. If a press closes a list, the release that follows is kept from
    // the game even though the overlay itself no longer wants it.
    return (message == kWmLButtonUp && std::exchange(leftPressTaken, false)) || taken;
}

bool MenuPointerPress(Direction direction, PointF pointer, uint32_t now) {
    return activeOptions != nullptr && activeOptions->PointerPress(direction, pointer, now);
}

ClickableRects MenuClickableRects() {
    if (const RemapOverlay* remap = CurrentRemapOverlay()) {
        return remap->Clickable();
    }
    return activeOptions != nullptr ? activeOptions->Clickable() : ClickableRects{};
}

bool MenuWantsPadInput() {
    const RemapOverlay* remap = CurrentRemapOverlay();
    return (remap != nullptr && remap->RowSelected()) ||
           (activeOptions != nullptr && activeOptions->IsModal());
}

}  // namespace vantral
