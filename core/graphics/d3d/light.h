// A light, which shines in the viewports that it is added to.
#pragma once

#include <cstddef>

#include "core/graphics/d3d/interfaces.h"
#include "core/graphics/graphics_object.h"

namespace vantral {

class Light final : public GraphicsObject<Light, InterfaceTag::kLight, IDirect3DLight> {
public:
    [[nodiscard]] const D3dLight2& Values() const { return light_; }

    HRESULT GAME_API QueryInterface(const Guid* iid, void** object) override {
        return Query(iid, object, {{kIidDirect3DLight, As<IDirect3DLight>()}});
    }

    HRESULT GAME_API Initialize(IUnknown*) override { return kDdErrAlreadyInitialised; }

    HRESULT GAME_API SetLight(const D3dLight2* light) override {
        const std::lock_guard lock(graphicsLock);
        if (light == nullptr) {
            return kInvalidArgument;
        }
        // Must come before the copy. A full structure overwrites it with its own flags; the older
        // one ends before them, and without this line the flags of an earlier SetLight would stay.
        light_.flags = kD3dLightActive;
        std::memcpy(&light_, light, LengthOf(*light));
        // The copy may have brought in the older structure's size, but what is stored is a full
        // one.
        light_.size = sizeof light_;
        return kOk;
    }

    HRESULT GAME_API GetLight(D3dLight2* light) override {
        const std::lock_guard lock(graphicsLock);
        if (light == nullptr) {
            return kInvalidArgument;
        }
        // Read before the copy, which overwrites the caller's size. The line after the copy puts
        // back the length that was really written.
        const uint32_t length = LengthOf(*light);
        std::memcpy(light, &light_, length);
        light->size = length;
        return kOk;
    }

private:
    // The older structure has no flags: such a light is always on.
    static uint32_t LengthOf(const D3dLight2& light) {
        return light.size >= sizeof light ? sizeof light : offsetof(D3dLight2, flags);
    }

    // The flags start at zero, so a light is not active until SetLight is called.
    D3dLight2 light_ = {.size = sizeof(D3dLight2)};
};

}  // namespace vantral
