// A material: the colours of what Direct3D lights, or of a viewport's background.
#pragma once

#include "core/graphics/d3d/interfaces.h"
#include "core/graphics/graphics_object.h"
#include "core/graphics/handle_list.h"

namespace vantral {

// One object carries both interfaces, with shared values and one handle, so what is set through
// one is read through the other.
class Material final
    : public GraphicsObject<Material, InterfaceTag::kMaterial, IDirect3DMaterial, IDirect3DMaterial2> {
public:
    // The list does not keep materials alive, so a dying one must leave it, or FromHandle would
    // return a pointer into freed memory.
    ~Material() { materialList_.Remove(handle_); }

    // Null for a handle that names no living material.
    static const D3dMaterial* FromHandle(uint32_t handle) {
        const Material* material = materialList_.Find(handle);
        // Points into the material itself: it shows later changes by SetMaterial and is valid only
        // while the material lives.
        return material != nullptr ? &material->material_ : nullptr;
    }

    HRESULT GAME_API QueryInterface(const Guid* iid, void** object) override {
        return Query(iid, object,
                     {{kIidDirect3DMaterial, As<IDirect3DMaterial>()},
                      {kIidDirect3DMaterial2, As<IDirect3DMaterial2>()}});
    }

    HRESULT GAME_API SetMaterial(const D3dMaterial* material) override {
        const std::lock_guard lock(graphicsLock);
        if (material == nullptr) {
            return kInvalidArgument;
        }
        material_ = *material;
        // Whatever size the game wrote, GetMaterial reports the full structure.
        material_.size = sizeof material_;
        return kOk;
    }

    HRESULT GAME_API GetMaterial(D3dMaterial* material) override {
        const std::lock_guard lock(graphicsLock);
        return Deliver(material, material_);
    }

    // One handle serves every device.
    HRESULT GAME_API GetHandle(IUnknown*, uint32_t* handle) override {
        const std::lock_guard lock(graphicsLock);
        // The null check comes first, so a failing call assigns no handle. Later calls pass the
        // handle already held in handle_.
        return handle != nullptr ? Deliver(handle, materialList_.Assign(handle_, this)) : kInvalidArgument;
    }

    HRESULT GAME_API Initialize(IUnknown*) override { return kDdErrAlreadyInitialised; }
    HRESULT GAME_API Reserve() override { return kOk; }
    HRESULT GAME_API Unreserve() override { return kOk; }

private:
    // Shared by all materials, so a handle can be looked up without knowing a device.
    static inline HandleList<Material> materialList_;

    D3dMaterial material_ = {.size = sizeof(D3dMaterial)};
    // Zero until the game first asks for a handle; many materials may never need one.
    uint32_t handle_ = 0;
};

}  // namespace vantral
