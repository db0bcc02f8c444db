/*
 * Hands the game the Direct3D object that belongs to a DirectDraw object, and makes devices,
 * viewports, lights and materials from it. QueryDirect3D answers from the living object if there
 * is one and otherwise makes one; d3dInstance, which the constructor sets and the destructor
 * clears, tells it which. The game may enumerate or find a device first, but CreateDevice makes
 * the same Device whatever kind it names. Enumeration and device creation take graphicsLock
 * themselves, while QueryDirect3D relies on its caller for that.
 */
#include "core/graphics/d3d/direct3d.h"

#include "core/graphics/census.h"
#include "core/graphics/d3d/device.h"
#include "core/graphics/d3d/device_desc.h"
#include "core/graphics/d3d/material.h"
#include "core/graphics/fpu.h"
#include "core/platform/log.h"

namespace vantral {
namespace {

// The texts are arrays and not pointers to literals, because the callback takes them as writable
// char pointers. Each has room for 31 characters and the closing zero.
struct DeviceOffer {
    Guid guid;
    char description[32];
    char name[32];
    bool isHardware;
};

// Not const, as the game is handed pointers that it may keep and write through.
DeviceOffer deviceTable[] = {
    {kIidDirect3DHalDevice, "Direct3D 11 (Vantral)", "Direct3D HAL", true},
    {kIidDirect3DRgbDevice, "RGB Emulation", "RGB Emulation", false},
};

const char* RoleOf(const Surface& surface) {
    if (surface.IsPrimary()) {
        return "front buffer";
    }
    return surface.IsBackBuffer() ? "back buffer" : "offscreen";
}

// Takes the description by value, so that its size can be cut to what is written without touching
// the shared constant. With room for 100 bytes and a longer description, 100 bytes are copied and
// the size field says 100; with no room nothing is written.
void PlaceDescription(uint8_t* place, uint32_t room, D3dDeviceDesc desc) {
    desc.size = std::min<uint32_t>(room, sizeof desc);
    std::memcpy(place, &desc, desc.size);
}

class D3D;
// Holds no reference, so it does not keep the object alive. When the game lets go of the last one,
// the next query makes a new object.
D3D* d3dInstance = nullptr;

class D3D final : public GraphicsObject<D3D, InterfaceTag::kD3D, IDirect3D, IDirect3D2> {
public:
    // Shares ownership of the DirectDraw object, which therefore lives at least as long as this
    // one.
    explicit D3D(IDirectDraw& owner) : owner_(ComPtr<IDirectDraw>::Share(&owner)) {
        d3dInstance = this;
        LogPrintf("Direct3D object created");
    }

    ~D3D() { d3dInstance = nullptr; }

    HRESULT GAME_API QueryInterface(const Guid* iid, void** object) override {
        // DirectDraw and Direct3D pass for one COM object, so its own interfaces are asked of the
        // owner and not of Query.
        if (*iid == kIidDirectDraw || *iid == kIidDirectDraw2) {
            return owner_->QueryInterface(iid, object);
        }
        const HRESULT result =
            Query(iid, object, {{kIidDirect3D, As<IDirect3D>()}, {kIidDirect3D2, As<IDirect3D2>()}});
        if (result == kNoInterface) {
            LogPrintf("D3D::QueryInterface unknown IID {%08x}", iid->data1);
        }
        return result;
    }

    HRESULT GAME_API Initialize(const Guid*) override { return kDdErrAlreadyInitialised; }

    HRESULT GAME_API EnumDevices(EnumDevicesCallback callback, void* context) override {
        const std::lock_guard lock(graphicsLock);
        if (callback == nullptr) {
            return kInvalidArgument;
        }
        LogPrintf("EnumDevices: reporting HAL device");
        for (DeviceOffer& offer : deviceTable) {
            // Both are fresh copies in each round, so a callback that writes to them changes
            // neither the constants nor the next offer. The HAL entry fills the hardware side and
            // leaves the software side empty; the RGB entry does the reverse.
            D3dDeviceDesc hardware = offer.isHardware ? kFullDeviceDesc : kEmptyDeviceDesc;
            D3dDeviceDesc software = offer.isHardware ? kEmptyDeviceDesc : kFullDeviceDesc;
            if (callback(&offer.guid, offer.description, offer.name, &hardware, &software, context) ==
                kEnumCancel) {
                break;
            }
        }
        return kOk;
    }

    HRESULT GAME_API FindDevice(const void* search, D3dFindDeviceResult* result) override {
        if (search == nullptr || result == nullptr || result->size < sizeof *result) {
            return kInvalidArgument;
        }
        // Two descriptions of equal length follow the header. If size is the header plus 400
        // bytes, each gets 200, the second starting 200 bytes after the first. The check above
        // keeps this subtraction from wrapping below zero.
        const uint32_t room = (result->size - sizeof *result) / 2;
        auto* descriptions = reinterpret_cast<uint8_t*>(result + 1);
        result->guid = kIidDirect3DHalDevice;
        PlaceDescription(descriptions, room, kFullDeviceDesc);
        PlaceDescription(descriptions + room, room, kEmptyDeviceDesc);
        return kOk;
    }

    HRESULT GAME_API CreateLight(IDirect3DLight** light, IUnknown*) override {
        return HandOutNew<Light>(light);
    }

    // The two interfaces differ in the material type they return, hence two overloads, and one
    // Material class serves both. CreateLight and CreateViewport have the same signature in both,
    // so one override is enough.
    HRESULT GAME_API CreateMaterial(IDirect3DMaterial** material, IUnknown*) override {
        return HandOutNew<Material>(material);
    }

    HRESULT GAME_API CreateMaterial(IDirect3DMaterial2** material, IUnknown*) override {
        return HandOutNew<Material>(material);
    }

    HRESULT GAME_API CreateViewport(IDirect3DViewport2** viewport, IUnknown*) override {
        return HandOutNew<Viewport>(viewport);
    }

    HRESULT GAME_API CreateDevice(const Guid* kind, IDirectDrawSurface* target,
                                  IDirect3DDevice2** device) override {
        const std::lock_guard lock(graphicsLock);
        if (device == nullptr) {
            return kInvalidArgument;
        }
        Surface* surface = Surface::From(target);
        if (surface == nullptr) {
            LogPrintf("CreateDevice: unknown surface");
            return kInvalidArgument;
        }
        LogPrintf("FPU control word at device creation: 0x%04x", FpuControlWord());
        // Comes after the log line above, which thus shows the control word as it was before this
        // call.
        KeepFpuSinglePrecision();
        // The kind matters for this line only; a null kind is logged as "other".
        LogPrintf("CreateDevice on %dx%d surface (%s, %s)", surface->Extent().width, surface->Extent().height,
                  kind != nullptr && *kind == kIidDirect3DHalDevice ? "HAL" : "other", RoleOf(*surface));
        CensusNoteDevice();
        return HandOutNew<Device>(device, *this, *surface);
    }

private:
    ComPtr<IDirectDraw> owner_;
};

}  // namespace

HRESULT QueryDirect3D(IDirectDraw& owner, const Guid& iid, void** object) {
    // A living object answers even if another owner is passed, and keeps the owner it was made
    // with.
    if (d3dInstance != nullptr) {
        return d3dInstance->QueryInterface(&iid, object);
    }
    auto* made = new D3D(owner);
    const HRESULT result = made->QueryInterface(&iid, object);
    // Gives up the creator's own reference. After a successful query the game's reference keeps
    // the object alive; after a failed one this destroys it, which also clears d3dInstance.
    made->Release();
    return result;
}

}  // namespace vantral
