// What the game window asks of the layers above. Set once at start-up, before the game runs.
#pragma once

#include <cstdint>
#include <optional>

#include "core/platform/upcall.h"
#include "core/win32/types.h"

namespace vantral {

constexpr Size kDefaultDisplayMode{640, 480};

// Where the game's picture lies in the output while the 3D view is widened.
struct PicturePlacement {
    Point origin{};
    double scale = 1;  // Pixels per game unit.
};

// DirectDraw and the renderer.
struct PictureListener {
    virtual ~PictureListener() = default;

    virtual Size DisplayMode() { return kDefaultDisplayMode; }
    virtual void PresentPendingPrimary() {}
    virtual bool RendererReady() { return false; }

    // These are asked only while the renderer is ready.
    virtual Rect FitRect(Size picture) { return {0, 0, picture.width, picture.height}; }
    virtual PointF WindowToOutput(PointF client) { return client; }
    virtual PointF OutputToWindow(PointF output) { return output; }
    virtual std::optional<PicturePlacement> Placement() { return std::nullopt; }
};

// The codes of the wheel among those of the keys and mouse buttons.
constexpr int kWheelUpKey = 4097;
constexpr int kWheelDownKey = 4098;

// The controllers and Vantral's menus.
struct WindowInputListener {
    virtual ~WindowInputListener() = default;

    virtual void ControllerFrame() {}
    virtual void ClearPadInUse() {}
    virtual void TextBoxEnter() {}
    virtual void NotePlanningLoadClick() {}

    virtual bool GamePlanningScreenShown() { return false; }
    virtual bool GameMapShown() { return false; }
    virtual bool RemapWaitingForKey() { return false; }
    virtual bool ClassicKeyPresetInUse() { return true; }

    virtual bool GoCodeMenuOpen() { return false; }
    virtual int GoCodeMenuKey() { return 0; }

    // In fractions of the client size.
    virtual void MoveGoCodePointer(PointF /*movement*/) {}

    // These get the first look at input, and return true to keep it from the game.
    virtual bool ProgramKeyMessage(int /*code*/, bool /*down*/, bool /*repeat*/) { return false; }
    virtual bool MenuMouseMessage(uint32_t /*message*/, uint32_t /*wParam*/, PointF /*game*/) {
        return false;
    }
    virtual bool RemapAssignProgramKey(int /*code*/) { return false; }
};

struct SoundMarkerListener {
    virtual ~SoundMarkerListener() = default;

    virtual void SoundLogMarker() {}
};

inline Upcall<PictureListener> pictureListener;
inline Upcall<WindowInputListener> windowInputListener;
inline Upcall<SoundMarkerListener> soundMarkerListener;

}  // namespace vantral
