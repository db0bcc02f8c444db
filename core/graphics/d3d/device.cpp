// The device's render target, viewports and states.
#include "core/graphics/d3d/device.h"

#include "common/text.h"
#include "core/graphics/census.h"
#include "core/graphics/d3d/device_desc.h"
#include "core/platform/log.h"

namespace vantral {

// Whether the target has a depth buffer at this moment decides whether depth testing starts
// switched on. SetRenderTarget does not look again, so from then on the state changes only when
// the game sets it.
Device::Device(IDirect3D2& owner, Surface& renderTarget)
    : owner_(ComPtr<IDirect3D2>::Share(&owner)),
      renderTarget_(ComPtr<Surface>::Share(&renderTarget)),
      state_(renderTarget.FindZBuffer() != nullptr) {
    renderTarget.image.isRenderTarget = true;
}

// Others may still hold a viewport after the device has gone, so its pointer back to the device
// must not survive.
Device::~Device() {
    for (const ComPtr<Viewport>& viewport : viewports_) {
        Disown(*viewport);
    }
}

HRESULT Device::QueryInterface(const Guid* iid, void** object) {
    const HRESULT result = Query(iid, object, {{kIidDirect3DDevice2, As<IDirect3DDevice2>()}});
    if (result == kNoInterface) {
        LogPrintf("Device::QueryInterface unknown IID {%08x}", iid->data1);
    }
    return result;
}

HRESULT Device::GetCaps(D3dDeviceDesc* hardware, D3dDeviceDesc* software) {
    // The device presents itself as hardware only, so the software half gets the empty
    // description.
    DeliverCaps(hardware, kFullDeviceDesc);
    DeliverCaps(software, kEmptyDeviceDesc);
    return kOk;
}

HRESULT Device::EnumTextureFormats(EnumDescsCallback callback, void* context) {
    if (callback == nullptr) {
        return kInvalidArgument;
    }
    // The formats are offered in the table's order, 565 first. A callback that stops early has
    // found what it wanted, so the result is still kOk.
    for (const PixelFormat& format : textureFormatTable) {
        // Built anew for each format, so nothing that the callback writes into it reaches the next
        // call.
        DdSurfaceDesc desc = {.size = sizeof desc,
                              .flags = kDdsdCaps | kDdsdPixelFormat,
                              .pixelFormat = PixelFormatToDD(format),
                              .caps = kDdsCapsTexture};
        if (callback(&desc, context) == kEnumCancel) {
            break;
        }
    }
    return kOk;
}

HRESULT Device::GetStats(D3dStats* stats) {
    if (stats != nullptr) {
        // The caller's own size goes back to it, with every other figure left at its initial
        // value.
        DeliverSized(*stats, {.size = stats->size});
    }
    return kOk;
}

HRESULT Device::GetClipStatus(D3dClipStatus* status) {
    StoreIfAsked(status, D3dClipStatus{});
    return kOk;
}

HRESULT Device::SetRenderTarget(IDirectDrawSurface* surface, uint32_t /*flags*/) {
    const std::lock_guard lock(graphicsLock);
    Surface* target = Surface::From(surface);
    if (target == nullptr) {
        return kInvalidArgument;
    }
    target->image.isRenderTarget = true;
    // Replaces the device's hold on the old target. The null test above keeps renderTarget_
    // pointing at a surface.
    renderTarget_ = ComPtr<Surface>::Share(target);
    return kOk;
}

HRESULT Device::GetRenderTarget(IDirectDrawSurface** surface) {
    const std::lock_guard lock(graphicsLock);
    return HandOut(surface, renderTarget_.Get());
}

// It may have been added to another device since.
void Device::Disown(Viewport& viewport) const {
    if (viewport.device == this) {
        viewport.device = nullptr;
    }
}

HRESULT Device::AddViewport(IDirect3DViewport2* viewport) {
    const std::lock_guard lock(graphicsLock);
    Viewport* added = Viewport::From(viewport);
    if (added == nullptr) {
        return kInvalidArgument;
    }
    // The device that added a viewport last is the one it points to. An earlier device still has
    // it in its list, and the test in Disown stops that device from clearing this pointer.
    added->device = this;
    viewports_.push_back(ComPtr<Viewport>::Share(added));
    return kOk;
}

HRESULT Device::DeleteViewport(IDirect3DViewport2* viewport) {
    const std::lock_guard lock(graphicsLock);
    const auto found = FindIn(viewports_, Viewport::From(viewport));
    if (found == viewports_.end()) {
        return kInvalidArgument;
    }
    // currentViewport_ holds no reference of its own, so it has to be cleared before the erase
    // below drops the list's, which may be the last. Disown needs the viewport too and therefore
    // also precedes the erase.
    if (found->Get() == currentViewport_) {
        currentViewport_ = nullptr;
    }
    Disown(**found);
    viewports_.erase(found);
    return kOk;
}

HRESULT Device::NextViewport(IDirect3DViewport2* viewport, IDirect3DViewport2** next, uint32_t flags) {
    const std::lock_guard lock(graphicsLock);
    return HandOutNext(next, viewports_, Viewport::From(viewport), flags);
}

HRESULT Device::SetCurrentViewport(IDirect3DViewport2* viewport) {
    const std::lock_guard lock(graphicsLock);
    Viewport* chosen = Viewport::From(viewport);
    if (chosen == nullptr) {
        return kInvalidArgument;
    }
    // The viewport has to be in this device's list, since the list is what keeps currentViewport_
    // alive. AddViewport locks graphicsLock again while it is held here, so the lock must let one
    // thread take it twice.
    if (chosen->device != this) {
        AddViewport(viewport);
    }
    currentViewport_ = chosen;
    return kOk;
}

HRESULT Device::GetCurrentViewport(IDirect3DViewport2** viewport) {
    const std::lock_guard lock(graphicsLock);
    return HandOut(viewport, currentViewport_, kD3dErrNoCurrentViewport);
}

HRESULT Device::GetRenderState(uint32_t state, uint32_t* value) {
    const std::lock_guard lock(graphicsLock);
    // The table has 256 entries, so state 255 is the last one accepted and 256 gives
    // kInvalidArgument.
    return state < state_.render.values.size() ? Deliver(value, state_.render.values[state])
                                               : kInvalidArgument;
}

HRESULT Device::SetRenderState(uint32_t state, uint32_t value) {
    const std::lock_guard lock(graphicsLock);
    if (state >= state_.render.values.size()) {
        return kInvalidArgument;
    }
    // The value is stored unchecked; BuildDrawState interprets it when something is drawn.
    state_.render.values[state] = value;
    // The single address state stands for both directions, and the last write wins: setting it and
    // then kTextureAddressU changes U alone and leaves V with the shared value.
    if (static_cast<RenderState>(state) == RenderState::kTextureAddress) {
        state_.render[RenderState::kTextureAddressU] = value;
        state_.render[RenderState::kTextureAddressV] = value;
    }
    if (DetailedLog()) {
        // The key contains the state's number, such as rs27, so each state is reported once, with
        // the first value seen while detailed logging is on.
        LogOnce(FormatToString("rs%u", state), "render state %u first set to 0x%x", state, value);
    }
    return kOk;
}

HRESULT Device::GetLightState(uint32_t state, uint32_t* value) {
    const std::lock_guard lock(graphicsLock);
    return state < state_.light.values.size() ? Deliver(value, state_.light.values[state]) : kInvalidArgument;
}

HRESULT Device::SetLightState(uint32_t state, uint32_t value) {
    const std::lock_guard lock(graphicsLock);
    return state < state_.light.values.size() ? Deliver(&state_.light.values[state], value)
                                              : kInvalidArgument;
}

// Gives null for a type other than these three, which callers must allow for. The pointer leads
// into state_, so it is used only while graphicsLock is held.
gpu::Matrix* Device::MatrixOf(D3dTransform type) {
    switch (type) {
    case D3dTransform::kWorld: return &state_.world;
    case D3dTransform::kView: return &state_.view;
    case D3dTransform::kProjection: return &state_.projection;
    }
    return nullptr;
}

HRESULT Device::SetTransform(D3dTransform type, const gpu::Matrix* matrix) {
    const std::lock_guard lock(graphicsLock);
    return matrix != nullptr ? Deliver(MatrixOf(type), *matrix) : kInvalidArgument;
}

HRESULT Device::GetTransform(D3dTransform type, gpu::Matrix* matrix) {
    const std::lock_guard lock(graphicsLock);
    const gpu::Matrix* stored = MatrixOf(type);
    return stored != nullptr ? Deliver(matrix, *stored) : kInvalidArgument;
}

// The given matrix becomes the left factor, and since points are row vectors it acts before the
// stored one. With a stored shift of 10 along x and a given scale of 2, x = 1 becomes 2 and then
// 12.
HRESULT Device::MultiplyTransform(D3dTransform type, const gpu::Matrix* matrix) {
    const std::lock_guard lock(graphicsLock);
    gpu::Matrix* stored = MatrixOf(type);
    if (stored == nullptr || matrix == nullptr) {
        return kInvalidArgument;
    }
    *stored = MultiplyMatrix(*matrix, *stored);
    return kOk;
}

}  // namespace vantral
