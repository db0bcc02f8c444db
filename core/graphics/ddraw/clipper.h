// A clipper only remembers its window: the game draws full-screen, so nothing is clipped by it.
#pragma once

#include "core/graphics/ddraw/interfaces.h"
#include "core/graphics/graphics_object.h"

namespace vantral {

class Clipper final : public GraphicsObject<Clipper, InterfaceTag::kClipper, IDirectDrawClipper> {
public:
    HRESULT GAME_API QueryInterface(const Guid* iid, void** object) override {
        return Query(iid, object, {{kIidDirectDrawClipper, As<IDirectDrawClipper>()}});
    }

    // Reports a size of 0 along with the error, so a caller that reads only the size also finds no
    // list.
    HRESULT GAME_API GetClipList(const Rect*, void*, uint32_t* size) override {
        StoreIfAsked(size, 0);
        return kDdErrNoClipList;
    }

    HRESULT GAME_API GetHWnd(HWND* window) override {
        StoreIfAsked(window, window_.load());
        return kOk;
    }

    HRESULT GAME_API Initialize(IUnknown*, uint32_t) override { return kDdErrAlreadyInitialised; }

    HRESULT GAME_API IsClipListChanged(BOOL* changed) override {
        StoreIfAsked(changed, 0);
        return kOk;
    }

    // A list is accepted and dropped, which is why GetClipList can go on answering that there is
    // none.
    HRESULT GAME_API SetClipList(const void*, uint32_t) override { return kOk; }

    HRESULT GAME_API SetHWnd(uint32_t, HWND window) override {
        window_ = window;
        return kOk;
    }

private:
    // Atomic because SetHWnd and GetHWnd take no lock, so one thread may set the window while
    // another reads it.
    std::atomic<HWND> window_ = nullptr;
};

}  // namespace vantral
