// What graphics asks of the layers above. Every call is made with graphicsLock held, and a texture that a
// listener hands over need only last until the frame has been presented.
#pragma once

#include <optional>

#include "common/byte_reader.h"
#include "core/graphics/context/frame.h"
#include "core/platform/upcall.h"

namespace vantral {

struct FilmListener {
    virtual ~FilmListener() = default;

    // The game copies from a surface whose pixels are this memory.
    virtual void NoteGameCopy(ByteSpan /*source*/, const Rect& /*destination*/) {}

    virtual std::optional<FilmPicture> FrameForPresent() { return std::nullopt; }
};
inline Upcall<FilmListener> filmListener;

struct MusicListener {
    virtual ~MusicListener() = default;

    // The 3D view is drawn for the first time, or again after a pause.
    virtual void MissionStarted() {}
};
inline Upcall<MusicListener> musicListener;

struct MenuListener {
    virtual ~MenuListener() = default;

    virtual MenuPictures MenuFrame() { return {}; }
    virtual const GpuTexture* FpsTexture(int /*fps*/, int /*scale*/) { return nullptr; }

    // The game copies from a 16-bit surface of 640 x 480 to its screen, or to the whole of it. The state is
    // that surface's and the listener's to keep a verdict in; unlocking the surface resets it to 0.
    virtual void RecogniseMenuScreen(ByteSpan /*pixels*/, int /*pitch*/, uint8_t& /*state*/, bool /*whole*/) {
    }

    // The game draws its 3D view.
    virtual void ForgetMenuScreen() {}
};
inline Upcall<MenuListener> menuListener;

struct MissionListener {
    virtual ~MissionListener() = default;

    virtual bool GameMissionScreenShown() { return false; }

    // Comes just before MusicListener::MissionStarted.
    virtual void ResetMissionKeys() {}
};
inline Upcall<MissionListener> missionListener;

}  // namespace vantral
